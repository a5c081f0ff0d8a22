// Stored settings: typed values, the durable write, and what happens to damaged files.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "EngineTest.h"

using namespace engine;

namespace {
class UserDefaultTest : public enginetest::EngineTest {
protected:
    UserDefault& ud() { return UserDefault::shared(); }
    void open() { ud().setStorageDirectory(dir_); }
    ino_t inode(const std::string& name) {
        struct stat st {};
        return ::stat(path(name).c_str(), &st) == 0 ? st.st_ino : 0;
    }
};
}  // namespace

TEST_F(UserDefaultTest, RoundTripKeepsTypesAndIsReadableXml) {
    open();
    ud().setBoolForKey("music", true);
    ud().setBoolForKey("sound", false);
    ud().setIntegerForKey("task_1_score", -1234);
    ud().setFloatForKey("task_1_headshotRate", 0.3f);
    ASSERT_TRUE(ud().flush());
    std::string xml = readFile("settings.plist");
    EXPECT_NE(xml.find("<key>music</key>\n\t<true/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<false/>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>-1234</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<real>0.3</real>"), std::string::npos);

    ud().clearInMemory();
    EXPECT_FALSE(ud().hasKey("music"));
    open();
    EXPECT_TRUE(ud().getBoolForKey("music"));
    EXPECT_FALSE(ud().getBoolForKey("sound", true));
    EXPECT_EQ(ud().getIntegerForKey("task_1_score"), -1234);
    EXPECT_FLOAT_EQ(ud().getFloatForKey("task_1_headshotRate"), 0.3f);
    // Missing keys give the default; other types convert.
    EXPECT_EQ(ud().getIntegerForKey("absent", 7), 7);
    EXPECT_FLOAT_EQ(ud().getFloatForKey("task_1_score"), -1234.0f);
    EXPECT_EQ(ud().getIntegerForKey("music"), 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(UserDefaultTest, FlushWithNothingChangedWritesNothing) {
    open();
    ud().setIntegerForKey("a", 1);
    ASSERT_TRUE(ud().flush());
    ino_t first = inode("settings.plist");
    ud().setIntegerForKey("a", 1);  // the same value: not a change
    EXPECT_FALSE(ud().isDirty());
    ASSERT_TRUE(ud().flush());
    EXPECT_EQ(inode("settings.plist"), first);
    EXPECT_FALSE(fileExists("settings.plist.bak"));
    ud().setIntegerForKey("a", 2);
    ASSERT_TRUE(ud().flush());
    EXPECT_NE(inode("settings.plist"), first);  // replaced by rename, never rewritten in place
}

TEST_F(UserDefaultTest, StoringTheValueReadBackIsNoChangeAfterARestart) {
    open();
    ud().setFloatForKey("task_1_headshotRate", 0.3f);
    ud().setIntegerForKey("task_1_score", 800);
    ud().setBoolForKey("music", false);
    ASSERT_TRUE(ud().flush());
    ud().clearInMemory();
    open();
    ino_t first = inode("settings.plist");
    ud().setFloatForKey("task_1_headshotRate", ud().getFloatForKey("task_1_headshotRate"));
    ud().setIntegerForKey("task_1_score", ud().getIntegerForKey("task_1_score"));
    ud().setBoolForKey("music", ud().getBoolForKey("music"));
    EXPECT_FALSE(ud().isDirty());
    ASSERT_TRUE(ud().flush());
    EXPECT_EQ(inode("settings.plist"), first);
}

TEST_F(UserDefaultTest, PreviousGoodCopyIsKeptAsBackup) {
    open();
    ud().setIntegerForKey("a", 1);
    ud().flush();
    std::string first = readFile("settings.plist");
    ud().setIntegerForKey("a", 2);
    ud().flush();
    EXPECT_EQ(readFile("settings.plist.bak"), first);
    EXPECT_FALSE(fileExists("settings.plist.tmp"));
}

TEST_F(UserDefaultTest, DamagedFileIsMovedAsideAndBackupOrDefaultsUsed) {
    const std::string good =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key><integer>5</integer>"
        "<key>b</key><true/></dict></plist>\n";
    const std::string backup =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>4</integer></dict></plist>";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> damage = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 20)},
        {"not a plist", "a = 5\nb = true\n"},
        {"wrong root type", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>5</integer></array></plist>"},
        {"garbage", std::string("\x00\x01\xfe\xff<<<\x80", 9)},
        {"binary garbage", std::string("bplist00") + std::string(40, '\xee')},
    };
    for (bool withBackup : {true, false}) {
        for (const auto& c : damage) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", with backup" : ", no backup"));
            ud().setStorageDirectory("");
            log_.clear();
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            writeFile("settings.plist", c.bytes);
            if (withBackup) writeFile("settings.plist.bak", backup);
            open();
            EXPECT_EQ(ud().getIntegerForKey("a", -1), withBackup ? 4 : -1);
            EXPECT_FALSE(ud().hasKey("b"));
            EXPECT_FALSE(fileExists("settings.plist"));
            EXPECT_EQ(readFile("settings.plist.damaged-1"), c.bytes);
            ASSERT_EQ(logLines().size(), 1u);
            EXPECT_NE(logLines()[0].find("settings.plist"), std::string::npos);
            // A second damaged file does not overwrite the first one set aside.
            writeFile("settings.plist", c.bytes + "x");
            open();
            EXPECT_EQ(readFile("settings.plist.damaged-1"), c.bytes);
            EXPECT_EQ(readFile("settings.plist.damaged-2"), c.bytes + "x");
            // The next flush writes a good file again.
            ud().setIntegerForKey("a", 9);
            ASSERT_TRUE(ud().flush());
            ud().clearInMemory();
            open();
            EXPECT_EQ(ud().getIntegerForKey("a"), 9);
        }
    }
}

TEST_F(UserDefaultTest, DamagedBackupWithoutMainFileIsMovedAsideNotOverwritten) {
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>a</key><integ";
    writeFile("settings.plist.bak", damaged);
    open();
    EXPECT_EQ(ud().getIntegerForKey("a", -1), -1);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("settings.plist.bak"), std::string::npos);
    ud().setIntegerForKey("a", 1);
    ASSERT_TRUE(ud().flush());
    ud().setIntegerForKey("a", 2);
    ASSERT_TRUE(ud().flush());
    EXPECT_EQ(readFile("settings.plist.bak.damaged-1"), damaged);
}

TEST_F(UserDefaultTest, UnwritableFolderKeepsChangesPending) {
    ud().setStorageDirectory(dir_ + "/no/such/folder");
    ud().setBoolForKey("x", true);
    EXPECT_FALSE(ud().flush());
    EXPECT_TRUE(ud().isDirty());
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(ud().getBoolForKey("x"));
}

TEST_F(UserDefaultTest, WithoutAFolderTheStoreIsInMemory) {
    ud().setIntegerForKey("a", 3);
    EXPECT_TRUE(ud().flush());
    EXPECT_EQ(ud().getIntegerForKey("a"), 3);
}
