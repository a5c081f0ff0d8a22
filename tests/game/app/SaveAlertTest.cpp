// The notice that this run's progress is not kept: once a run, on the start screen, in the game's own
// dialog with its words from the text file, for each reason the settings cannot be kept; a tap on its
// button closes it and the game plays on (a first run still goes straight into level 1).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ShellFixture.h"
#include "battle/TextPlist.h"
#include "screens/AlertLayer.h"
#include "screens/HelpLayer.h"
#include "screens/StartLayer.h"

namespace {

namespace fs = std::filesystem;

constexpr engine::Vec2 kNoticeButton{400, 105};  // the dialog's lone button
constexpr engine::Vec2 kStartButton{400, 101};   // under it, on the start screen

// A settings file the store will not read (over 1 MiB).
std::string tooLargeSettings() {
    return "<plist><dict><key>pad</key><string>" + std::string(size_t(2) << 20, 'x') + "</string></dict></plist>";
}

class SaveAlertTest : public ShellFixture {
public:
    void TearDown() override {
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
        ShellFixture::TearDown();
    }

    std::string file(const char* name) const { return saveDir + "/" + name; }
    const std::string& folder() const { return saveDir; }

    // Another copy's lock on the save folder (the store lets go of the folder first).
    void lockAsAnotherCopy() {
        store().setStorageDirectory("");
        lockFd = ::open(file("settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    }

    // The start screen goes to the help screen and comes back, as a player's visit would.
    void visitHelp(GameLayer* root) {
        root->onEvent(root->getStartLayer(), BaseUILayer::kStartTag, StartLayer::kHelp, nullptr);
        step();
        root->onEvent(root->getHelpLayer(), BaseUILayer::kHelpTag, HelpLayer::kBack, nullptr);
        step();
    }

    std::vector<std::string> causes() const {
        std::vector<std::string> out;
        for (const Json& e : session->events("save_alert")) out.push_back(e["cause"].get<std::string>());
        return out;
    }

    int lockFd = -1;
};

struct Cause {
    const char* name;
    std::function<void(SaveAlertTest&)> setUp;  // before the store opens the folder
    const char* traced;
    int textKey;
};

TEST_F(SaveAlertTest, EachReasonIsShownOnceOnTheStartScreenAndATapClosesIt) {
    const Cause causes[] = {
        {"another copy owns the save folder", [](SaveAlertTest& t) { t.lockAsAnotherCopy(); }, "in_use", 1060},
        {"a settings file too large to read",
         [](SaveAlertTest& t) { std::ofstream(t.file("settings.plist")) << tooLargeSettings(); }, "unreadable", 1061},
        {"a folder where the settings file should be",
         [](SaveAlertTest& t) { fs::create_directory(t.file("settings.plist")); }, "unreadable", 1061},
        // The lock file cannot be made: the folder is not there (a read-only folder or a full disk
        // fails the same call, and root may write into a read-only folder).
        {"a save folder where the lock cannot be made", [](SaveAlertTest& t) { fs::remove_all(t.folder()); },
         "unwritable", 1062},
    };
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setUp(*this);
        reload();
        ASSERT_FALSE(store().saving());
        GameLayer* root = launch();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getCurrentScreen(), root->getStartLayer());
        EXPECT_EQ(this->causes(), std::vector<std::string>{c.traced});
        AlertLayer* notice = root->getSaveAlert();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getParent(), root->getStartLayer());
        const std::string words = getStringInPlist(c.textKey);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(harness().state()["alert"], words);
        EXPECT_EQ(notice->getMessageLabel()->getString(), words);

        // The tap on its button closes it and does not press Start beneath it.
        tap(kNoticeButton);
        EXPECT_EQ(root->getSaveAlert(), nullptr);
        EXPECT_TRUE(harness().state()["alert"].is_null());
        EXPECT_EQ(root->getCurrentScreen(), root->getStartLayer());
        EXPECT_FALSE(root->getBattleLayer()->isVisible());

        // Once a run: coming back to the start screen shows nothing more.
        visitHelp(root);
        ASSERT_EQ(root->getCurrentScreen(), root->getStartLayer());
        EXPECT_EQ(root->getSaveAlert(), nullptr);
        EXPECT_EQ(count("save_alert"), 1u);

        // A first run goes straight into level 1, as without the notice.
        tap(kStartButton);
        EXPECT_EQ(root->getCurrentScreen(), nullptr);
        EXPECT_TRUE(root->getBattleLayer()->isVisible());
    }
}

TEST_F(SaveAlertTest, TheLeftSettingsFileIsNotTouched) {
    const std::string big = tooLargeSettings();
    std::ofstream(file("settings.plist")) << big;
    reload();
    GameLayer* root = launch();
    ASSERT_NE(root->getSaveAlert(), nullptr);
    tap(kNoticeButton);
    store("music", false);
    EXPECT_FALSE(store().flush());
    std::ifstream in(file("settings.plist"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), big);
}

// A save that fails during play (the disk filled, the folder went read-only): the notice comes up the
// next time the start screen does.
TEST_F(SaveAlertTest, ASaveThatFailsLaterShowsTheNoticeOnTheNextStartScreen) {
    GameLayer* root = launch();
    ASSERT_EQ(root->getCurrentScreen(), root->getStartLayer());
    EXPECT_EQ(root->getSaveAlert(), nullptr);
    root->onEvent(root->getStartLayer(), BaseUILayer::kStartTag, StartLayer::kHelp, nullptr);
    step();
    // The folder goes away under the store, which keeps its lock: the next write fails.
    fs::remove_all(saveDir);
    store("music", false);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(count("save_alert"), 0u);
    root->onEvent(root->getHelpLayer(), BaseUILayer::kHelpTag, HelpLayer::kBack, nullptr);
    step();
    EXPECT_EQ(causes(), std::vector<std::string>{"unwritable"});
    ASSERT_NE(root->getSaveAlert(), nullptr);
    EXPECT_EQ(harness().state()["alert"], getStringInPlist(1062));
}

TEST_F(SaveAlertTest, TheBackKeyClosesTheNoticeAndAFolderThatSavesShowsNone) {
    GameLayer* root = launch();
    EXPECT_EQ(root->getSaveAlert(), nullptr);
    EXPECT_EQ(count("save_alert"), 0u);
    EXPECT_EQ(count("alert"), 0u);

    TearDown();
    SetUp();
    lockAsAnotherCopy();
    reload();
    root = launch();
    ASSERT_NE(root->getSaveAlert(), nullptr);
    back();
    EXPECT_EQ(root->getSaveAlert(), nullptr);
    EXPECT_EQ(root->getExitAlert(), nullptr);
    EXPECT_TRUE(harness().state()["alert"].is_null());
    // The next back key asks to leave, as ever.
    back();
    EXPECT_NE(root->getExitAlert(), nullptr);
}

}  // namespace
