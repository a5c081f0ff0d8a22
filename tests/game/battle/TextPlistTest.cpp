// The text file's lookups: only a text is shown; anything else under a key is named in the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/TextPlist.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Runs the text lookup against a real text.plist in a temporary folder of its own. Set-up points
// the shared file search at that folder and collects log lines; each case then writes the file,
// looks up its keys and compares both the text and the log. Tear-down restores the shared search
// paths and log handler.
class TextPlist : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string.
        std::string t = (fs::temp_directory_path() / "crosshair-text-XXXXXX").string();
        dir = mkdtemp(t.data());
        saved = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({dir.string()});
        engine::setLogHandler([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must go before the fixture is destroyed.
        engine::setLogHandler(nullptr);
        engine::FileUtils::shared().setSearchPaths(saved);
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // tear-down.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // text.plist with one value under key 1050.
    void write(const std::string& value) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a lookup reads it.
        std::ofstream(dir / "text.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                          << "<key>1003</key><string>Go!</string><key>1050</key>" << value
                                          << "</dict></plist>\n";
    }
    fs::path dir;
    std::vector<std::string> saved;
    std::vector<std::string> log;
};

TEST_F(TextPlist, OnlyATextIsShownAndAnythingElseIsNamedWithItsKey) {
    struct Case {
        const char* value;
        const char* shown;
        const char* logSays;  // "" for no line
    } cases[] = {
        {"<string>Hold on!</string>", "Hold on!", ""},
        {"<string></string>", "", ""},
        {"<integer>1050</integer>", "", "key 1050 holds an integer, not a text; shown as empty"},
        {"<real>2.5</real>", "", "key 1050 holds a real number"},
        {"<true/>", "", "key 1050 holds a true or false"},
        {"<array><string>Hold on!</string></array>", "", "key 1050 holds an array, not a text"},
        {"<dict><key>1050</key><string>Hold on!</string></dict>", "", "key 1050 holds a dictionary, not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        write(c.value);
        // Dropping the previous case's lines lets the size check below count this case alone.
        log.clear();
        EXPECT_EQ(getStringInPlist(1050), c.shown);
        // This lookup runs before the log is checked, so a line logged for key 1003 would also
        // fail the case.
        EXPECT_EQ(getStringInPlist(1003), "Go!");  // the other keys are read as ever
        if (*c.logSays) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find(c.logSays), std::string::npos) << log[0];
            EXPECT_EQ(log[0].rfind("text.plist: ", 0), 0u) << log[0];
        } else {
            EXPECT_TRUE(log.empty()) << log[0];
        }
    }
}

}  // namespace
