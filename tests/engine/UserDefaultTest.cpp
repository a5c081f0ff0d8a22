// Stored settings: typed values, the durable write, and what happens to damaged files.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "EngineTest.h"

using namespace engine;

// Drives the shared UserDefault store against real files in the test's own folder and checks the
// values read, the files left behind and the lines logged. Because the store is one shared object,
// a restart is played by clearing its memory and opening the folder again, so that what is read
// next must come from disk. HostileSettings extends the fixture and runs one test body over a
// table of Hostile rows, each of which spoils the folder before the store opens it. Cases that
// need lost rights, a write limit or a sudden kill run in forked child processes, whose exit
// status or output carries the result back.
class UserDefaultTest : public enginetest::EngineTest {
public:
    UserDefault& ud() { return UserDefault::shared(); }
    void open() { ud().setStorageDirectory(dir_); }
    // Tells whether a file was replaced: a save that renames a new file into place changes the
    // number, no write leaves it alone. A missing file gives 0, so two missing files compare
    // equal.
    ino_t inode(const std::string& name) {
        struct stat st {};
        return ::stat(path(name).c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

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
    // 0.3f is really about 0.300000012. The file must hold the short text that reads back to the
    // same float, not those digits.
    EXPECT_NE(xml.find("<real>0.3</real>"), std::string::npos);

    // Stands for a restart. The hasKey check proves that memory is empty, so the values below can
    // only come from the file.
    ud().clearInMemory();
    EXPECT_FALSE(ud().hasKey("music"));
    open();
    EXPECT_TRUE(ud().getBoolForKey("music"));
    // The default passed is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(ud().getBoolForKey("sound", true));
    EXPECT_EQ(ud().getIntegerForKey("task_1_score"), -1234);
    EXPECT_FLOAT_EQ(ud().getFloatForKey("task_1_headshotRate"), 0.3f);
    // Missing keys give the default; other types convert.
    EXPECT_EQ(ud().getIntegerForKey("absent", 7), 7);
    EXPECT_FLOAT_EQ(ud().getFloatForKey("task_1_score"), -1234.0f);
    EXPECT_EQ(ud().getIntegerForKey("music"), 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(UserDefaultTest, StringsRoundTripEscapedAndTooLongOnesAreRefused) {
    open();
    ud().setStringForKey("language", "en");
    ud().setStringForKey("odd", "<a & \"b\">");
    // One byte over the limit. The string is refused whole, with a log line, rather than stored
    // cut short.
    ud().setStringForKey("long", std::string(UserDefault::kMaxStringBytes + 1, 'x'));
    EXPECT_EQ(logLines().size(), 1u);  // the long one
    EXPECT_FALSE(ud().hasKey("long"));
    ASSERT_TRUE(ud().flush());
    const std::string xml = readFile("settings.plist");
    EXPECT_NE(xml.find("<key>language</key>\n\t<string>en</string>"), std::string::npos) << xml;
    // A raw "<" or "&" inside a value would break the XML, so the text must not appear in the file
    // as it was given.
    EXPECT_EQ(xml.find("<a &"), std::string::npos) << xml;

    ud().clearInMemory();
    open();
    EXPECT_EQ(ud().getStringForKey("language"), "en");
    EXPECT_EQ(ud().getStringForKey("odd"), "<a & \"b\">");
    // A key that holds another type, or none, gives the default.
    ud().setIntegerForKey("n", 3);
    // Unlike the numeric getters, which convert between types, the string getter does not turn the
    // integer 3 into text.
    EXPECT_EQ(ud().getStringForKey("n", "zh"), "zh");
    EXPECT_EQ(ud().getStringForKey("absent", "zh"), "zh");
    // Storing the same string again is no change.
    ASSERT_TRUE(ud().flush());
    ud().setStringForKey("language", "en");
    EXPECT_FALSE(ud().isDirty());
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
    // The backup is made when an existing file is replaced, so its absence also shows that the
    // second flush wrote nothing.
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
    // The float is the delicate one: the file says 0.3, while 0.3f widened to double is about
    // 0.300000012. Comparing those two as doubles would see a change and rewrite the file after
    // every restart.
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
    // The backup is the earlier file byte for byte, holding a = 1, while the main file has moved
    // on to 2.
    EXPECT_EQ(readFile("settings.plist.bak"), first);
    EXPECT_FALSE(fileExists("settings.plist.tmp"));
}

TEST_F(UserDefaultTest, DamagedFileIsMovedAsideAndBackupOrDefaultsUsed) {
    const std::string good =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key><integer>5</integer>"
        "<key>b</key><true/></dict></plist>\n";
    // Holds 4 where the good file holds 5, and has no "b", so the values read tell their source: 4
    // is the backup, -1 the default, and a 5 or a "b" would mean that part of a damaged file was
    // used.
    const std::string backup =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>4</integer></dict></plist>";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The truncated row loses 20 bytes: the closing tags and newline make 16, so the last value is
    // cut as well and the text ends in "<tr". The garbage row gives its length because it starts
    // with a NUL byte, where a plain string would end.
    const std::vector<Case> damage = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 20)},
        {"not a plist", "a = 5\nb = true\n"},
        {"wrong root type",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>5</integer></array></plist>"},
        {"garbage", std::string("\x00\x01\xfe\xff<<<\x80", 9)},
        {"binary garbage", std::string("bplist00") + std::string(40, '\xee')},
        {"NUL-filled", std::string(good.size(), '\0')},
        {"a flipped byte",
         [&] {
             std::string b = good;
             b[b.find("<dict>")] ^= 0x01;  // '<' becomes '='
             return b;
         }()},
    };
    for (bool withBackup : {true, false}) {
        for (const auto& c : damage) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", with backup" : ", no backup"));
            ud().setStorageDirectory("");
            log_.clear();
            // A fresh folder for each row; otherwise files set aside by the row before would
            // already hold the number damaged-1.
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            writeFile("settings.plist", c.bytes);
            if (withBackup) writeFile("settings.plist.bak", backup);
            open();
            EXPECT_EQ(ud().getIntegerForKey("a", -1), withBackup ? 4 : -1);
            EXPECT_FALSE(ud().hasKey("b"));
            EXPECT_FALSE(fileExists("settings.plist"));
            // The damaged bytes are kept exactly, under a new name, so nothing of the player's is
            // thrown away.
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
            // Without this the 9 would be read from memory and prove nothing about the file.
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
    // The second flush is the one that turns the main file into a backup. It would overwrite a
    // damaged backup still lying there, which is why that one has to be set aside at opening.
    ud().setIntegerForKey("a", 2);
    ASSERT_TRUE(ud().flush());
    EXPECT_EQ(readFile("settings.plist.bak.damaged-1"), damaged);
}

TEST_F(UserDefaultTest, UnwritableFolderKeepsChangesPending) {
    ud().setStorageDirectory(dir_ + "/no/such/folder");
    ud().setBoolForKey("x", true);
    // The change stays pending and readable in memory, and opening plus flushing together give one
    // log line, not two.
    EXPECT_FALSE(ud().flush());
    EXPECT_TRUE(ud().isDirty());
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(ud().getBoolForKey("x"));
}

TEST_F(UserDefaultTest, WithoutAFolderTheStoreIsInMemory) {
    ud().setIntegerForKey("a", 3);
    // With no folder given there is nothing to write, and that counts as success, unlike a folder
    // that cannot be used.
    EXPECT_TRUE(ud().flush());
    EXPECT_EQ(ud().getIntegerForKey("a"), 3);
}

// The outside world at its worst: each case puts something hostile or unlucky where a saved game is
// ("hongza" 7 in settings.plist, 3 in its backup), then starts the store. What the player sees is the
// value read; what is left on disk is checked; a store that still saves writes a good file at the next
// flush, and one that does not leaves every file as it was.
namespace {

const std::string kSaved =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>hongza</key><integer>7</integer></dict></plist>\n";
const std::string kBackup =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>hongza</key><integer>3</integer></dict></plist>\n";

std::string repeated(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// The readable value 9 comes before the nesting, so a store that kept what it had parsed before
// giving up would show 9 instead of the backup's 3 or the default. Each level adds 15 bytes, 7 to
// open and 8 to close.
std::string deepSettings(size_t levels) {
    return "<plist><dict><key>hongza</key><integer>9</integer><key>x</key>" + repeated("<array>", levels) +
           repeated("</array>", levels) + "</dict></plist>";
}

}  // namespace
// Hostile holds functions that take a HostileSettings, and HostileSettings has Hostile as its test
// parameter, so one of them must be declared ahead. This stands outside the unnamed namespace
// because the class is defined outside it too.
class HostileSettings;
namespace {

struct Hostile {
    const char* name;
    std::function<void(HostileSettings&)> setUp;   // with kSaved and kBackup already in place
    int hongza;                                    // what the player sees (-1: the default)
    bool saves;                                    // the store writes at the next flush
    std::function<void(HostileSettings&)> onDisk;  // what is left, after a flush
    // When words are given, there must be a log line and the first one must contain them. When
    // none are given, the log is not checked.
    const char* logWords;                          // in the first log line
};

// GoogleTest finds this by its name and prints the row's name with a failure instead of the
// object's raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

}  // namespace

// The using lines at the end make the fixture's helpers public, because the table's functions are
// not members of the class.
class HostileSettings : public UserDefaultTest, public ::testing::WithParamInterface<Hostile> {
public:
    // A folder beside the save folder, for the targets of links that lead out of it. Removing dir_
    // does not remove it, so SetUp and TearDown look after it themselves.
    std::string outside() const { return dir_ + "-outside"; }
    void SetUp() override {
        UserDefaultTest::SetUp();
        std::filesystem::remove_all(outside());
        std::filesystem::create_directories(outside());
    }
    void TearDown() override {
        // Closing the descriptor gives up the lock that a row may have taken.
        if (lockFd >= 0) ::close(lockFd);
        ud().setStorageDirectory("");
        std::filesystem::remove_all(outside());
        UserDefaultTest::TearDown();
    }
    // Kept here and not in the row's function, because the lock has to last through the whole
    // test. -1 means no lock is held.
    int lockFd = -1;
    using UserDefaultTest::fileExists;
    using UserDefaultTest::path;
    using UserDefaultTest::readFile;
    using UserDefaultTest::writeFile;
};

TEST_P(HostileSettings, SavedGameSurvives) {
    const Hostile& c = GetParam();
    // Both good files are in place first, so a row changes only what it wants to spoil.
    writeFile("settings.plist", kSaved);
    writeFile("settings.plist.bak", kBackup);
    c.setUp(*this);
    open();
    EXPECT_EQ(ud().getIntegerForKey("hongza", -1), c.hongza);
    ASSERT_FALSE(logLines().empty() && *c.logWords) << "expected a log line";
    if (*c.logWords) {
        EXPECT_NE(logLines()[0].find(c.logWords), std::string::npos) << logLines()[0];
    }
    EXPECT_EQ(ud().saving(), c.saves);
    // This key is in neither saved file, so finding it on disk proves that the store has written.
    ud().setIntegerForKey("task_1_score", 100);
    EXPECT_EQ(ud().flush(), c.saves);
    // A store that has decided not to save refuses the flush. That is not a save that was tried
    // and failed, so it is not counted.
    EXPECT_EQ(ud().failedSaves(), 0u);
    // Runs before the store is opened again, so it sees what the first opening and the flush left.
    c.onDisk(*this);
    if (c.saves) {
        ud().clearInMemory();
        open();
        EXPECT_EQ(ud().getIntegerForKey("task_1_score"), 100);
    }
}

namespace {
// The text is captured by value, as the returned function runs long after this call has ended.
auto unchanged(std::string main = kSaved) {
    return [main](HostileSettings& t) {
        EXPECT_EQ(t.readFile("settings.plist"), main);
        EXPECT_EQ(t.readFile("settings.plist.bak"), kBackup);
    };
}
// Expects the damaged bytes set aside and a newly written file in their place. Comparing inside
// EXPECT_TRUE keeps a mismatch from printing strings of up to 900,000 bytes.
auto movedAside(std::string damaged) {
    return [damaged](HostileSettings& t) {
        EXPECT_TRUE(t.readFile("settings.plist.damaged-1") == damaged);
        EXPECT_NE(t.readFile("settings.plist").find("task_1_score"), std::string::npos);
    };
}
void makeLink(HostileSettings& t, const std::string& name, const std::string& target) {
    // A link cannot be created over an existing name, so the file there goes first. Removing a
    // name that does not exist is no error.
    std::filesystem::remove(t.path(name));
    std::filesystem::create_symlink(target, t.path(name));
}
bool isLink(HostileSettings& t, const std::string& name) {
    // symlink_status looks at the link itself; plain status would follow it and report on the
    // target.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(t.path(name)));
}
}  // namespace

// Two outcomes run through the table. A regular file of allowed size with broken content is moved
// aside, the backup or the defaults are used and saving goes on; something that is not a plain
// file, or is too large, is left where it is and saving stops. So 60000 levels, about 900,000
// bytes, fit below 1 MiB (1,048,576) and are refused for their content, while 175000 levels, about
// 2,625,000 bytes, are refused for their size.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileSettings,
    ::testing::Values(
        Hostile{"nested 60000 levels", [](auto& t) { t.writeFile("settings.plist", deepSettings(60000)); }, 3, true,
                movedAside(deepSettings(60000)), "damaged"},
        Hostile{"nested 175000 levels (2.7 MB)", [](auto& t) { t.writeFile("settings.plist", deepSettings(175000)); },
                -1, false, [](auto& t) { EXPECT_TRUE(t.readFile("settings.plist") == deepSettings(175000)); },
                "larger than 1 MiB"},
        Hostile{"binary nested 90000 levels",
                [](auto& t) {
                    // Each array holds the next: 0xA1 and a one-byte... so the references are two bytes.
                    std::string b = "bplist00";
                    // Where each object starts. The format needs these offsets as a table after
                    // the objects.
                    std::vector<uint32_t> at;
                    const size_t n = 90000;
                    for (size_t i = 0; i < n; ++i) {
                        at.push_back(uint32_t(b.size()));
                        // Every array holds one reference to the next, and the innermost is empty,
                        // which ends the chain without a loop.
                        b += char(i + 1 < n ? 0xA1 : 0xA0);
                        if (i + 1 < n) {
                            // References take three bytes, high byte first: the largest is 89,999
                            // and two bytes reach only 65,535.
                            b += char(((i + 1) >> 16) & 0xff);
                            b += char(((i + 1) >> 8) & 0xff);
                            b += char((i + 1) & 0xff);
                        }
                    }
                    const uint64_t table = b.size();
                    for (uint32_t o : at) b += std::string{char(o >> 24), char(o >> 16), char(o >> 8), char(o)};
                    // The closing 32 bytes: six zeros, the width of an offset (4) and of a
                    // reference (3), then the object count, the top object 0 and the place of the
                    // table, eight bytes each. The whole file is 720,037 bytes, below 1 MiB, so
                    // its size is not what gets it refused.
                    b += std::string(6, '\0') + char(4) + char(3);
                    for (uint64_t v : {uint64_t(n), uint64_t(0), table})
                        for (int s = 56; s >= 0; s -= 8) b += char((v >> s) & 0xff);
                    t.writeFile("settings.plist", b);
                },
                3, true, [](auto& t) { EXPECT_TRUE(t.fileExists("settings.plist.damaged-1")); }, "damaged"},
        Hostile{"main file and backup damaged",
                [](auto& t) {
                    t.writeFile("settings.plist", "<plist><dict><key>hongza</key>");
                    t.writeFile("settings.plist.bak", "<plist><dict><key>hon");
                },
                -1, true,
                [](auto& t) {
                    EXPECT_EQ(t.readFile("settings.plist.damaged-1"), "<plist><dict><key>hongza</key>");
                    EXPECT_EQ(t.readFile("settings.plist.bak.damaged-1"), "<plist><dict><key>hon");
                },
                "damaged"},
        Hostile{"temporary name is a link out of the folder",
                [](auto& t) {
                    // writeFile takes names below the save folder, so the path climbs out of it
                    // and into the folder beside it.
                    t.writeFile("../" + std::filesystem::path(t.outside()).filename().string() + "/victim", "mine");
                    makeLink(t, "settings.plist.tmp", t.outside() + "/victim");
                },
                7, true,
                [](auto& t) {
                    // A store that opened the plain temporary name for writing would follow the
                    // link and change this file.
                    std::ifstream in(t.outside() + "/victim");
                    std::string s((std::istreambuf_iterator<char>(in)), {});
                    EXPECT_EQ(s, "mine");
                    EXPECT_FALSE(isLink(t, "settings.plist"));
                    EXPECT_NE(t.readFile("settings.plist").find("task_1_score"), std::string::npos);
                    EXPECT_EQ(t.readFile("settings.plist.bak"), kSaved);
                },
                ""},
        Hostile{
            "a stale temporary of a cut save",
            [](auto& t) { t.writeFile("settings.plist.tmp-Ab12Cd", "<?xml version=\"1.0\"?><plist><dict><key>hon"); },
            7, true,
            [](auto& t) {
                EXPECT_FALSE(t.fileExists("settings.plist.tmp-Ab12Cd"));
                EXPECT_EQ(t.readFile("settings.plist.bak"), kSaved);
            },
            ""},
        Hostile{"a FIFO",
                [](auto& t) {
                    // Opening a FIFO to read normally waits for a writer, and none ever comes
                    // here, so a store that simply opened it would hang the test.
                    std::filesystem::remove(t.path("settings.plist"));
                    ::mkfifo(t.path("settings.plist").c_str(), 0644);
                },
                -1, false,
                [](auto& t) {
                    EXPECT_TRUE(std::filesystem::is_fifo(t.path("settings.plist")));
                    EXPECT_EQ(t.readFile("settings.plist.bak"), kBackup);
                },
                "not a regular file"},
        Hostile{"a link to /dev/zero", [](auto& t) { makeLink(t, "settings.plist", "/dev/zero"); }, -1, false,
                [](auto& t) { EXPECT_TRUE(isLink(t, "settings.plist")); }, "a link"},
        Hostile{"a link to a good file elsewhere",
                [](auto& t) {
                    // The stream is a temporary and closes at the end of this statement, so the
                    // target is complete before the link is made.
                    std::ofstream(t.outside() + "/real.plist") << kSaved;
                    makeLink(t, "settings.plist", t.outside() + "/real.plist");
                },
                -1, false,
                [](auto& t) {
                    EXPECT_TRUE(isLink(t, "settings.plist"));
                    // Reading goes through the link, so this shows that the target elsewhere was
                    // not written either.
                    EXPECT_EQ(t.readFile("settings.plist"), kSaved);
                },
                "a link"},
        Hostile{"a folder",
                [](auto& t) {
                    std::filesystem::remove(t.path("settings.plist"));
                    std::filesystem::create_directory(t.path("settings.plist"));
                },
                -1, false, [](auto& t) { EXPECT_TRUE(std::filesystem::is_directory(t.path("settings.plist"))); },
                "not a regular file"},
        Hostile{"larger than 1 MiB",
                [](auto& t) {
                    // The content is well formed and says 9, so only the limit on size, with
                    // 2,097,152 bytes of padding, keeps it from being read.
                    t.writeFile("settings.plist",
                                "<plist><dict><key>hongza</key><integer>9</integer><key>pad</key><string>" +
                                    std::string(2 << 20, 'x') + "</string></dict></plist>");
                },
                -1, false, [](auto& t) { EXPECT_GT(t.readFile("settings.plist").size(), size_t(2 << 20)); },
                "larger than 1 MiB"},
        Hostile{"another copy owns the folder",
                [](auto& t) {
                    // A flock lock belongs to the opened file, not to the process, so this second
                    // open shuts the store out just as another running copy would. The values are
                    // still read; only saving is off.
                    t.lockFd = ::open(t.path("settings.lock").c_str(), O_RDWR | O_CREAT, 0644);
                    ::flock(t.lockFd, LOCK_EX);
                },
                7, false, unchanged(), "another copy"},
        Hostile{"wrong types, out of range and not finite",
                [](auto& t) {
                    // Each bad value is dropped on its own and the good 7 beside them is kept.
                    // 4294967296 is 2 to the power 32, one more than 32 bits can hold, and 1e300
                    // is far beyond the largest float, about 3.4e38.
                    t.writeFile("settings.plist",
                                "<plist><dict><key>a</key><string>" + std::string(300, 'x') +
                                    "</string><key>b</key><array/>"
                                "<key>c</key><integer>100000000000000000000000</integer>"
                                "<key>d</key><integer>4294967296</integer><key>e</key><real>nan</real>"
                                "<key>f</key><real>1e300</real><key>hongza</key><integer>7</integer></dict></plist>");
                },
                7, true,
                [](auto& t) {
                    for (const char* k : {"a", "b", "c", "d", "e", "f"})
                        EXPECT_FALSE(UserDefault::shared().hasKey(k)) << k;
                    // The dropped values are not lost: the file they came from becomes the backup
                    // unchanged.
                    EXPECT_NE(t.readFile("settings.plist.bak").find(std::string(300, 'x')), std::string::npos);
                },
                "\"a\": a string of 300 bytes is longer than 256"},
        Hostile{"1e23 for the air strikes",
                [](auto& t) {
                    // The file itself is sound, so the backup's 3 is not used. The one bad value
                    // gives the default and the store goes on saving.
                    t.writeFile(
                        "settings.plist",
                        "<plist><dict><key>hongza</key><integer>100000000000000000000000</integer></dict></plist>");
                },
                -1, true, [](auto&) {}, "not a finite number"}),
    [](const ::testing::TestParamInfo<Hostile>& i) {
        // GoogleTest allows only letters, digits and underscores in such a name, so "a FIFO"
        // becomes "a_FIFO". Two rows that differ only in other characters would clash. The cast is
        // there because isalnum must not be given a negative value.
        std::string n;
        for (const char* p = i.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// Runs `body` in a child process as the user nobody (65534), since the permission cases mean nothing
// to root; the folder is handed to that user first. Skips when the process cannot drop to it.
namespace {
// Gives 0 when the checks passed, 1 when one failed, 77 when the rights could not be dropped, and
// 2 when the child did not exit normally. Without root's rights to begin with, the body runs in
// this process.
int asNobody(const std::string& dir, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return ::testing::Test::HasFailure() ? 1 : 0;
    }
    if (::chown(dir.c_str(), 65534, 65534) != 0) return 77;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(77);
        body();
        // Failures recorded in the child do not reach the parent's test, so the exit status
        // carries them. _exit ends the child without running the rest of the test program a second
        // time.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
}  // namespace

TEST_F(UserDefaultTest, UnreadableFileOrFolderIsLeftAndNothingIsSaved) {
    const int rc = asNobody(dir_, [&] {
        writeFile("settings.plist", kSaved);
        ::chmod(path("settings.plist").c_str(), 0);
        open();
        EXPECT_EQ(ud().getIntegerForKey("hongza", -1), -1);
        EXPECT_FALSE(ud().saving());
        ASSERT_FALSE(logLines().empty());
        EXPECT_NE(logLines()[0].find("Permission denied"), std::string::npos) << logLines()[0];
        // This is the danger being tested: the store could not read the 7 and plays from the
        // default, so a flush now would replace a good saved game.
        ud().setIntegerForKey("hongza", 0);
        EXPECT_FALSE(ud().flush());
        ::chmod(path("settings.plist").c_str(), 0600);
        EXPECT_EQ(readFile("settings.plist"), kSaved);
        // A file that cannot be read is not known to be damaged, so it is not moved aside.
        EXPECT_FALSE(fileExists("settings.plist.damaged-1"));

        // A save folder that cannot be looked into.
        log_.clear();
        std::filesystem::create_directory(path("shut"));
        writeFile("shut/settings.plist", kSaved);
        ::chmod(path("shut").c_str(), 0);
        ud().setStorageDirectory(path("shut"));
        EXPECT_FALSE(ud().saving());
        EXPECT_EQ(logCount("cannot be read"), 1u);
        ud().setIntegerForKey("hongza", 0);
        EXPECT_FALSE(ud().flush());
        ::chmod(path("shut").c_str(), 0700);
        EXPECT_EQ(readFile("shut/settings.plist"), kSaved);
        ud().setStorageDirectory("");
    });
    // Skipped rather than passed, so the report shows that the permission checks did not run.
    if (rc == 77) GTEST_SKIP() << "cannot run as a user without root's rights here; permission cases not run";
    EXPECT_EQ(rc, 0);
}

// Why nothing is kept, in the player's terms, for each way the folder can refuse the store.
TEST_F(UserDefaultTest, SaveProblemNamesWhyNothingIsKept) {
    using P = UserDefault::SaveProblem;
    int otherCopy = -1;
    struct Row {
        const char* name;
        std::function<void()> setUp;
        // A row can name a folder that does not exist, since only dir_ itself is made before the
        // store opens.
        std::string folder;  // the store's folder, below dir_ ("" for dir_)
        P problem;
    };
    const Row rows[] = {
        {"a folder that saves", [] {}, "", P::None},
        {"another copy holds the lock",
         [&] {
             otherCopy = ::open(path("settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             ::flock(otherCopy, LOCK_EX);
         },
         "", P::InUse},
        {"a settings file over 1 MiB", [&] { writeFile("settings.plist", std::string(size_t(2) << 20, ' ')); }, "",
         P::Unreadable},
        {"a folder in the settings file's place", [&] { std::filesystem::create_directory(path("settings.plist")); },
         "", P::Unreadable},
        {"a folder that is not there: no lock can be made", [] {}, "/gone", P::Unwritable},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ud().setStorageDirectory("");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_.clear();
        r.setUp();
        ud().setStorageDirectory(dir_ + r.folder);
        EXPECT_EQ(ud().saveProblem(), r.problem);
        // saving() and a successful flush go exactly with P::None; every other reason means that
        // no write is tried, so failedSaves stays 0.
        EXPECT_EQ(ud().saving(), r.problem == P::None);
        ud().setIntegerForKey("hongza", 1);
        EXPECT_EQ(ud().flush(), r.problem == P::None);
        EXPECT_EQ(ud().failedSaves(), 0u);
        if (otherCopy >= 0) ::close(otherCopy);
        otherCopy = -1;
    }
    // The log is cleared at the start of each row, so this sees only the last one. The row with
    // the absent folder must stay last.
    EXPECT_EQ(logCount("the lock file " + dir_ + "/gone/settings.lock cannot be made: No such file"), 1u);
    // The store must not create a folder that is not there.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/gone"));
    ud().setStorageDirectory("");
}

// A read-only folder: the lock file cannot be made, so the copy plays without saving and writes nothing
// there (it does not try a save that would fail).
TEST_F(UserDefaultTest, AFolderWhereTheLockCannotBeMadeIsNotWritten) {
    const int rc = asNobody(dir_, [&] {
        writeFile("settings.plist", kSaved);
        ::chmod(dir_.c_str(), 0555);
        open();
        EXPECT_FALSE(ud().saving());
        EXPECT_EQ(ud().saveProblem(), UserDefault::SaveProblem::Unwritable);
        // Reading still works in a read-only folder, so the player sees the saved 7 and only
        // saving is refused.
        EXPECT_EQ(ud().getIntegerForKey("hongza", -1), 7);
        EXPECT_EQ(logCount("cannot be made: Permission denied"), 1u);
        ud().setIntegerForKey("hongza", 0);
        EXPECT_FALSE(ud().flush());
        EXPECT_EQ(ud().failedSaves(), 0u);
        EXPECT_EQ(logCount("not saved"), 0u);
        ::chmod(dir_.c_str(), 0700);
        EXPECT_EQ(readFile("settings.plist"), kSaved);
        EXPECT_FALSE(fileExists("settings.lock"));
        ud().setStorageDirectory("");
    });
    if (rc == 77) GTEST_SKIP() << "cannot run as a user without root's rights here; permission case not run";
    EXPECT_EQ(rc, 0);
}

// A full disk (here: a file size limit of 0) fails the save: logged and counted, the old file kept.
// Runs `body` in a child process that may not write a byte to any file; true when its checks passed.
static bool inChildThatCannotWrite(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Lowering the hard limit cannot be undone without special rights, which is why this
        // happens in a child. With SIGXFSZ ignored, a write past the limit returns an error
        // instead of killing the process. Empty files can still be created, so the store gets its
        // lock file and fails only at the save.
        rlimit lim{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(UserDefaultTest, FailedSaveIsLoggedCountedAndKeepsTheOldFile) {
    writeFile("settings.plist", kSaved);
    EXPECT_TRUE(inChildThatCannotWrite([&] {
        open();
        // Nothing is wrong at opening; the problem is found by the first write. That sets this
        // apart from a folder refused from the start, where no failure is counted.
        EXPECT_EQ(ud().saveProblem(), UserDefault::SaveProblem::None);
        ud().setIntegerForKey("hongza", 8);
        EXPECT_FALSE(ud().flush());
        EXPECT_EQ(ud().failedSaves(), 1u);
        EXPECT_EQ(ud().saveProblem(), UserDefault::SaveProblem::Unwritable);
        EXPECT_TRUE(ud().isDirty());
        EXPECT_EQ(logCount("not saved"), 1u);
        ud().setStorageDirectory("");
    }));
    EXPECT_EQ(readFile("settings.plist"), kSaved);
    // The failed save must clear up after itself and leave no temporary file behind.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A write on the store's thread: the changes leave the pending set at once, the next flush waits for it
// and writes the newest round over it, keeping it as the backup; rounds given quickly are written in
// order, and reopening the folder reads the last. A failed one is logged and counted when waited for,
// and its changes are pending again.
TEST_F(UserDefaultTest, BackgroundSaveIsWaitedForInOrderAndAFailedOneStaysPending) {
    open();
    ud().setIntegerForKey("hongza", 3);
    ud().flushInBackground();
    EXPECT_FALSE(ud().isDirty());
    ud().setIntegerForKey("hongza", 4);
    ASSERT_TRUE(ud().flush());
    // A backup holding 3 proves that the background round reached the disk before the 4 was
    // written over it.
    EXPECT_NE(readFile("settings.plist.bak").find("<integer>3</integer>"), std::string::npos);
    EXPECT_NE(readFile("settings.plist").find("<integer>4</integer>"), std::string::npos);
    ud().setIntegerForKey("hongza", 5);
    ud().flushInBackground();
    ud().setIntegerForKey("hongza", 6);  // given while the last one may still be written: written after it
    ud().flushInBackground();
    // Clearing memory must not touch the rounds already handed over: the 6 has to arrive although
    // the store no longer holds it.
    ud().clearInMemory();
    open();  // waits for the writes, then reads the folder
    EXPECT_EQ(ud().getIntegerForKey("hongza"), 6);
    EXPECT_EQ(ud().failedSaves(), 0u);

    EXPECT_TRUE(inChildThatCannotWrite([&] {
        ud().setIntegerForKey("hongza", 7);
        ud().flushInBackground();
        // The failure becomes known here, not when the background save is started, so the checks
        // have to come after the wait.
        ud().waitForSaves();
        EXPECT_EQ(ud().failedSaves(), 1u);
        EXPECT_TRUE(ud().isDirty());
        EXPECT_EQ(logCount("not saved"), 1u);
        ud().setStorageDirectory("");
    }));
    EXPECT_NE(readFile("settings.plist").find("<integer>6</integer>"), std::string::npos);
}

// A program that keeps changing and flushing its settings is killed (SIGKILL) at 200 random moments;
// after each kill the store opens without a complaint and holds one whole round: the last one whose
// flush returned, or the one being flushed when the kill came. Each run goes on from what the last
// one left, so a stale temporary file of a cut save is met by the next start.
namespace {

// What the writer reported before it died. lastBegun ahead of lastDone means that the kill came
// before that round's flush was reported as done.
struct WriterRun {
    int lastBegun = 0;  // 0: no round begun
    int lastDone = 0;
};

// Starts the writer on `dir`, kills it `delay` after it began its first round, and returns what it
// said it did.
WriterRun runAndKill(const std::string& dir, std::chrono::microseconds delay) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        ::close(fds[0]);
        ::execl(SETTINGS_WRITER_EXE, SETTINGS_WRITER_EXE, dir.c_str(), static_cast<char*>(nullptr));
        // Reached only when the writer could not be started.
        _exit(127);
    }
    ::close(fds[1]);
    std::string said;
    // Waits up to the given time for output and takes one read of it. False means that nothing
    // came in time, the pipe was closed, or reading failed.
    auto drain = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) return false;
        said.append(buf, size_t(n));
        return true;
    };
    // The delay counts from the writer's first round, so a slow start (a sanitizer build) does not use
    // it up.
    for (const auto start = std::chrono::steady_clock::now();
         said.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);)
        drain(100);
    const auto until = std::chrono::steady_clock::now() + delay;
    // Reads on while waiting, so the pipe does not fill up and hold the writer back from saving.
    while (std::chrono::steady_clock::now() < until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so a rest below 1 ms ends the wait.
        if (left.count() <= 0) break;
        drain(int(left.count()));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What the writer wrote before the kill is still in the pipe. This process has closed its own
    // writing end, so the last read finds the end and the loop stops.
    while (drain(0)) {}
    ::close(fds[0]);
    WriterRun run;
    // The output is read as pairs of a word and a round number: "done" sets lastDone, any other
    // word lastBegun, and later pairs replace earlier ones. Round 5 begun after round 4 was done
    // gives 5 and 4.
    std::istringstream lines(said);
    std::string what;
    int g = 0;
    while (lines >> what >> g) (what == "done" ? run.lastDone : run.lastBegun) = g;
    return run;
}

}  // namespace

TEST_F(UserDefaultTest, KilledWhileSavingLeavesTheOldOrTheNewRound) {
    // A fixed seed repeats the same series of delays, though where each kill lands still depends
    // on the machine.
    std::mt19937 chance(15);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    int onDisk = 0;  // the round the store held after the last kill
    int cutMidFlush = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const WriterRun run = runAndKill(dir_, std::chrono::microseconds(delayUs(chance)));
        // If no flush returned in this run, the round found after the previous kill is still the
        // last safe one. With 12 on disk and 13 begun but not done, both 12 and 13 are right.
        const int done = run.lastDone ? run.lastDone : onDisk;
        if (run.lastBegun > done) ++cutMidFlush;
        open();
        const int round = ud().getIntegerForKey("round", 0);
        EXPECT_TRUE(round == done || round == run.lastBegun)
            << "read round " << round << ", last done " << done << ", last begun " << run.lastBegun;
        // All sixteen scores are multiples of the same round, so at round 5 the third is 15.
        // Values mixed from two rounds would break the pattern. Before the first save the round is
        // 0 and the defaults of 0 fit.
        for (int i = 1; i <= 16; ++i)
            EXPECT_EQ(ud().getIntegerForKey("task_" + std::to_string(i) + "_score", 0), round * i) << "key " << i;
        if (round > 0) {
            // Odd rounds store true. The rate is a quarter of the round, 1.25 at round 5, which a
            // float holds exactly.
            EXPECT_EQ(ud().getBoolForKey("music", false), round % 2 == 1);
            EXPECT_FLOAT_EQ(ud().getFloatForKey("rate", -1), float(round) / 4);
        }
        EXPECT_TRUE(ud().saving()) << ud().notSavingReason();
        // A cut save is an ordinary event for the store, so even one log line counts as a failure.
        for (const std::string& line : logLines()) ADD_FAILURE() << "logged: " << line;
        log_.clear();
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;  // a cut save's temporary is cleared at start
        }
        ud().setStorageDirectory("");
        onDisk = round;
        // Later runs build on the same folder, so after a failure they would only repeat it.
        if (HasFailure()) break;
    }
    // Most kills should land inside a flush, or the test proves little.
    EXPECT_GE(cutMidFlush, 50);
    // At least one round must have reached the disk, since a store that saved nothing would pass
    // the round checks with 0.
    EXPECT_GT(onDisk, 0);
}
