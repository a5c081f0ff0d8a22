// Every text of every language the data folder holds fits the box the game shows it in, at its
// size, broken only where the line breaking rules allow and with no lone word or character on a
// last line. The box and size of each text come from the label that shows it in the running game.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "BattleFixture.h"
#include "app/Language.h"
#include "app/Res.h"
#include "battle/TextPlist.h"
#include "engine_sdl/LineBreak.h"
#include "engine_sdl/SdlTextRasterizer.h"
#include "screens/AlertLayer.h"

namespace {

namespace fs = std::filesystem;

// Where each text of the text file shows: the label that holds the first key of the row when the
// battle is built, and the keys it shows in turn.
struct Home {
    const char* name;
    int shownFirst;
    std::vector<int> keys;
};
const Home kHomes[] = {
    {"talk", 1003, {1003, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1018}},
    {"loading caption", 1021, {1021}},
    {"loading hint", 1035, {1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042}},
    {"hold-on message", 1050, {1050}},
    {"level name", 1051, {1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058}},
    {"pause overlay quit caption", 1059, {1059}},
};

// The menus' dialog messages, by their names in the text file.
const char* const kAlertKeys[] = {Res::str::s_exit_game, Res::str::s_map_locked, Res::str::s_map_coming,
                                  Res::str::s_task_locked, Res::str::s_no_weapon};

engine::LabelTTF* findLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node); label && label->getString() == text) return label;
    for (engine::Node* child : node->getChildren())
        if (engine::LabelTTF* found = findLabel(child, text)) return found;
    return nullptr;
}

// Every text file under the data folder: the game's own (Chinese) and one per folder of lang/.
std::map<std::string, fs::path> textFiles() {
    std::map<std::string, fs::path> out{{"zh", fs::path(CROSSHAIR_DATA_DIR) / "text.plist"}};
    const fs::path lang = fs::path(CROSSHAIR_DATA_DIR) / "lang";
    std::error_code ec;
    for (const auto& dir : fs::directory_iterator(lang, ec))
        if (fs::exists(dir.path() / "text.plist")) out[dir.path().filename().string()] = dir.path() / "text.plist";
    return out;
}

class TextFitTest : public BattleTest {
protected:
    engine::sdl::SdlTextRasterizer& text() {
        auto* r = dynamic_cast<engine::sdl::SdlTextRasterizer*>(engine::getTextRasterizer());
        EXPECT_NE(r, nullptr);
        return *r;
    }

    void expectBoxedLabelsFit(engine::Node* node, const std::string& where);

    // The faults of `s` laid out in `style`'s box (empty when it fits as it should).
    std::vector<std::string> faults(const std::string& s, const engine::TextStyle& style) {
        std::vector<std::string> out;
        const std::vector<std::string> lines = text().layoutLines(s, style);
        for (const std::string& line : lines) {
            if (text().measure(line, style).width > style.dimensions.width) out.push_back("too wide: " + line);
        }
        // The lines the box holds (one at least: a single line a little taller than its box is the
        // box's affair, not the layout's).
        const float one = text().measure("x", style).height, skip = text().measure("x\nx", style).height - one;
        const size_t room = size_t(std::max(1.0f, 1 + std::floor((style.dimensions.height - one) / skip)));
        if (lines.size() > room)
            out.push_back("too many lines: " + std::to_string(lines.size()) + " for " + std::to_string(room));
        // Each line of a paragraph begins where a line may begin, and a paragraph of several lines
        // does not end in one unbreakable piece.
        size_t next = 0;
        for (size_t start = 0; start <= s.size();) {
            const size_t nl = std::min(s.find('\n', start), s.size());
            const std::string para = s.substr(start, nl - start);
            const std::vector<size_t> at = engine::sdl::breakOpportunities(para);
            const std::set<size_t> allowed(at.begin(), at.end());
            size_t offset = 0, count = 0;
            for (; next < lines.size() && offset < para.size(); ++next, ++count) {
                const size_t found = para.find(lines[next], offset);
                if (found == std::string::npos) {
                    out.push_back("line not in the text: " + lines[next]);
                    break;
                }
                if (found != 0 && !allowed.count(found)) out.push_back("breaks where it may not: " + lines[next]);
                offset = found + lines[next].size();
                const bool lastOfParagraph = para.find_first_not_of(' ', offset) == std::string::npos;
                if (count > 0 && lastOfParagraph && *allowed.upper_bound(found) == para.size())
                    out.push_back("lone last piece: " + lines[next]);
            }
            if (nl >= s.size()) break;
            start = nl + 1;
        }
        return out;
    }
};

TEST_F(TextFitTest, EveryTextOfEveryLanguageFitsWhereTheGameShowsIt) {
    // The labels, built by the game with its Chinese texts.
    std::map<int, engine::TextStyle> styleOf;
    for (const Home& home : kHomes) {
        engine::LabelTTF* label = findLabel(battle(), getStringInPlist(home.shownFirst));
        ASSERT_NE(label, nullptr) << home.name;
        ASSERT_GT(label->getStyle().dimensions.width, 0) << home.name;
        for (int key : home.keys) styleOf[key] = label->getStyle();
    }
    // The start screen's notices that this run's progress is not kept are the one-button dialog's message.
    {
        const std::string notice = getStringInPlist(1060);
        engine::RefPtr<AlertLayer> alert(
            AlertLayer::Builder().setPositiveButton(true).setMessage(notice.c_str()).create());
        ASSERT_TRUE(alert);
        engine::LabelTTF* label = findLabel(alert.get(), notice);
        ASSERT_NE(label, nullptr) << "the save notice's dialog";
        for (int key : {1060, 1061, 1062}) styleOf[key] = label->getStyle();
    }
    const auto files = textFiles();
    ASSERT_TRUE(files.count("zh"));
    for (const auto& [language, file] : files) {
        const engine::ValueMap dict = engine::plist::readDictionary(file.string());
        EXPECT_FALSE(dict.empty()) << file;
        for (const auto& [key, value] : dict) {
            SCOPED_TRACE(language + " " + key);
            // The menus' named texts stand in labels the screens fill in: the tests below check them where
            // they stand, in each language; the dialogs' messages are checked below too.
            if (!std::isdigit(static_cast<unsigned char>(key[0]))) continue;
            auto home = styleOf.find(std::atoi(key.c_str()));
            if (home == styleOf.end()) {
                ADD_FAILURE() << "no label of the game is known to show " << key << "; add it to kHomes";
                continue;
            }
            EXPECT_EQ(faults(value.asString(), home->second), std::vector<std::string>{}) << value.asString();
        }
    }
}

// Every label with a box that `node` holds, shown or not, fits its box.
void TextFitTest::expectBoxedLabelsFit(engine::Node* node, const std::string& where) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node);
        label && label->getStyle().dimensions.width > 0 && !label->getString().empty()) {
        EXPECT_EQ(faults(label->getString(), label->getStyle()), std::vector<std::string>{})
            << where << ": " << label->getString();
    }
    for (engine::Node* child : node->getChildren()) expectBoxedLabelsFit(child, where);
}

// The labels filled in by the game (a weapon's figures, the HUD's counters) as they stand after
// each weapon is chosen and in a battle.
TEST_F(TextFitTest, EveryBoxedLabelOfTheWeaponsScreenAndTheHudFits) {
    auto tapItem = [this](const std::string& name) {
        const crosshair::Json s = h->state();
        for (const crosshair::Json& item : s["menu"])
            if (item["name"] == name) {
                h->tap(item["x"].get<float>() + item["w"].get<float>() / 2,
                       item["y"].get<float>() + item["h"].get<float>() / 2);
                h->step(2);
                return true;
            }
        return false;
    };
    for (const char* language : {"en", "zh"}) {
        root()->switchLanguage(language);
        ASSERT_TRUE(tapItem("weapons"));
        for (const char* card : {"card_1", "card_2", "card_3", "card_4", "right", "card_4", "left"}) {
            ASSERT_TRUE(tapItem(card)) << card;
            expectBoxedLabelsFit(root(), std::string(language) + " weapons screen after " + card);
        }
        ASSERT_TRUE(tapItem("back"));
        h->step(60);
    }
    quietLevelOne();
    expectBoxedLabelsFit(battle(), "battle");
}

TEST_F(TextFitTest, EveryAlertMessageFitsTheDialog) {
    for (const char* language : {"zh", "en"}) {
        Language::use(language);
        for (const char* key : kAlertKeys) {
            const std::string message = Language::text(key);
            ASSERT_FALSE(message.empty()) << language << " " << key;
            engine::RefPtr<AlertLayer> alert(
                AlertLayer::Builder().setPositiveButton(true).setMessage(message.c_str()).create());
            ASSERT_TRUE(alert);
            engine::LabelTTF* label = findLabel(alert.get(), message);
            ASSERT_NE(label, nullptr) << message;
            EXPECT_EQ(faults(message, label->getStyle()), std::vector<std::string>{}) << language << " " << message;
        }
    }
    Language::use("zh");
}

}  // namespace
