// text.plist as built into the data folder: every key the game looks up holds a
// non-empty text.
#include "PlistFile.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using datatest::item;
using datatest::loadDict;

std::vector<int> keysTheGameReads() {
    std::vector<int> keys = {1003, 1018, 1021, 1050, 1059};
    for (int k = 1008; k <= 1014; ++k) keys.push_back(k);  // talk lines
    for (int k = 1031; k <= 1042; ++k) keys.push_back(k);  // loading hints
    for (int k = 1051; k <= 1058; ++k) keys.push_back(k);  // level names
    for (int k = 1060; k <= 1062; ++k) keys.push_back(k);  // the notice that progress is not kept
    return keys;
}

TEST(TextFile, EveryKeyTheGameReadsHoldsText) {
    const std::string path = std::string(CROSSHAIR_DATA_DIR) + "/text.plist";
    auto dict = loadDict(path);
    ASSERT_TRUE(dict) << path << " is missing or not a property-list dictionary";
    for (int k : keysTheGameReads()) {
        plist_t node = item(dict, std::to_string(k));
        ASSERT_TRUE(node) << "key " << k << " is missing";
        ASSERT_EQ(plist_get_node_type(node), PLIST_STRING) << "key " << k;
        char* text = nullptr;
        plist_get_string_val(node, &text);
        ASSERT_TRUE(text);
        EXPECT_GT(std::string(text).size(), 0u) << "key " << k << " is empty";
        free(text);
    }
}

// The loading hints are shown in turn; two equal hints would look like a fault.
TEST(TextFile, LoadingHintsAreAllDifferent) {
    auto dict = loadDict(std::string(CROSSHAIR_DATA_DIR) + "/text.plist");
    ASSERT_TRUE(dict);
    std::set<std::string> seen;
    for (int k = 1031; k <= 1042; ++k) {
        plist_t node = item(dict, std::to_string(k));
        ASSERT_TRUE(node && plist_get_node_type(node) == PLIST_STRING) << "key " << k;
        char* text = nullptr;
        plist_get_string_val(node, &text);
        EXPECT_TRUE(seen.insert(text).second) << "hint " << k << " repeats an earlier one";
        free(text);
    }
}

}  // namespace
