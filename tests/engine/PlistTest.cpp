// Property lists read through libplist: every value type, forgiving reads, and bad input.

#include <plist/plist.h>
#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "EngineTest.h"

using namespace engine;

namespace {
// Checks the plist reader and writer against well-formed, odd and hostile input. Text or binary
// bytes go in through readDictionary() (by file name) or parseDictionary() (from memory), and the
// resulting map is wrapped in a Value, whose lookups and conversions are then compared. Refused
// input must come back as an empty dictionary with exactly one log line, so the tables of bad
// cases clear the log before each read. Helpers further down build deeply nested XML and
// hand-assembled binary lists for the limits on depth, sharing and size.
class PlistTest : public enginetest::EngineTest {};

// One document for several tests. It has a non-ASCII letter and an escaped ampersand in "text", a
// number held as a string in "numtext", and a dictionary inside an array, so that chained lookups
// by key and index can be tried.
const char* kDoc = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>int</key><integer>42</integer>
  <key>neg</key><integer>-7</integer>
  <key>real</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>text</key><string>héllo &amp; bye</string>
  <key>numtext</key><string>3.75</string>
  <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>0.125</real></dict></array>
  <key>nested</key><dict><key>inner</key><dict><key>deep</key><integer>9</integer></dict></dict>
</dict>
</plist>
)";
}  // namespace

TEST_F(PlistTest, ReadsEveryValueType) {
    writeFile("doc.plist", kDoc);
    Value v(plist::readDictionary("doc.plist"));
    EXPECT_EQ(v["int"].asInt(), 42);
    EXPECT_EQ(v["neg"].asInt(), -7);
    EXPECT_DOUBLE_EQ(v["real"].asDouble(), 2.5);
    EXPECT_TRUE(v["yes"].asBool());
    EXPECT_FALSE(v["no"].asBool());
    EXPECT_EQ(v["text"].asString(), "héllo & bye");
    EXPECT_EQ(v["list"].asArray().size(), 3u);
    EXPECT_EQ(v["list"].at(1).asString(), "two");
    EXPECT_DOUBLE_EQ(v["list"].at(2)["k"].asDouble(), 0.125);
    EXPECT_EQ(v["nested"]["inner"]["deep"].asInt(), 9);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PlistTest, ReadsAreForgiving) {
    writeFile("doc.plist", kDoc);
    Value v(plist::readDictionary("doc.plist"));
    EXPECT_EQ(v["real"].asInt(), 2);          // a real read as an integer
    EXPECT_FLOAT_EQ(v["int"].asFloat(), 42);  // an integer read as a real
    EXPECT_FLOAT_EQ(v["numtext"].asFloat(), 3.75f);
    EXPECT_EQ(v["yes"].asInt(), 1);
    EXPECT_TRUE(v["missing"].isNull());
    EXPECT_EQ(v["missing"].asInt(), 0);
    // A lookup on a value of the wrong kind gives null instead of failing, so chains of lookups
    // need no check at each link. The same holds for an index past the end.
    EXPECT_TRUE(v["int"]["not a dict"].isNull());
    EXPECT_TRUE(v["list"].at(99).isNull());
    EXPECT_TRUE(v["text"].asArray().empty());
    EXPECT_EQ(v["real"].asString(), "2.5");
}

TEST_F(PlistTest, BinaryListsReadTheSame) {
    plist_t root = plist_new_dict();
    // The dictionary takes ownership of each node put into it, so freeing the root at the end
    // frees these too.
    plist_dict_set_item(root, "n", plist_new_uint(12));
    plist_dict_set_item(root, "r", plist_new_real(0.5));
    plist_dict_set_item(root, "s", plist_new_string("x"));
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(root, &bin, &len);
    ValueMap m = plist::parseDictionary(bin, len, "memory");
    // The buffer and the tree are both released before the map is read, so the map must hold its
    // own copies of the strings and numbers.
    free(bin);
    plist_free(root);
    EXPECT_EQ(Value(m)["n"].asInt(), 12);
    EXPECT_DOUBLE_EQ(Value(m)["r"].asDouble(), 0.5);
    EXPECT_EQ(Value(m)["s"].asString(), "x");
}

// What stands where a file is looked for: the file itself, or something else of the same name.
enum class Entry { File, Fifo, Folder, Device };

TEST_F(PlistTest, BadInputGivesAnEmptyDictionaryAndOneLogLine) {
    struct Case {
        const char* name;
        std::string bytes;
        Entry entry = Entry::File;
        // The default merely repeats the check on the file's name; cases that expect a particular
        // reason override it.
        const char* says = "bad.plist";  // besides the file's name
    };
    const std::string doc = kDoc;
    // The "garbage" case gives its length, 11, because it ends in zero bytes that a plain C string
    // would lose.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", doc.substr(0, doc.size() / 2)},
        {"not a plist", "just some words"},
        {"root not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"unclosed tags", "<plist><dict><key>a</key><dict><dict><dict>"},
        // Named for what they are, not "not found"; a FIFO with no writer would block a plain open.
        {"a FIFO", "", Entry::Fifo, "a FIFO, not a file"},
        {"a folder", "", Entry::Folder, "a folder, not a file"},
        {"a device (a link to one)", "", Entry::Device, "a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        const std::string p = path("bad.plist");
        // Clears whatever the case before left under this name, be it a file, FIFO, folder or
        // link. Without it writeFile would open the leftover, and mkfifo would fail because the
        // name exists. A link is removed itself, not the device it points to.
        std::filesystem::remove_all(p);
        switch (c.entry) {
        case Entry::File: writeFile("bad.plist", c.bytes); break;
        case Entry::Fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); break;
        case Entry::Folder: std::filesystem::create_directory(p); break;
        case Entry::Device: std::filesystem::create_symlink("/dev/null", p); break;
        }
        EXPECT_TRUE(plist::readDictionary("bad.plist").empty());
        // An ASSERT, since the checks below index the first log line and must not run when there
        // is none.
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("bad.plist"), std::string::npos) << logLines()[0];
        EXPECT_NE(logLines()[0].find(c.says), std::string::npos) << logLines()[0];
        // The entry does exist in every case of the table, so a "not found" message would send the
        // reader after the wrong problem.
        EXPECT_EQ(logLines()[0].find("not found"), std::string::npos) << logLines()[0];
    }
    std::filesystem::remove_all(path("bad.plist"));
    log_.clear();
    EXPECT_TRUE(plist::readDictionary("missing.plist").empty());
    EXPECT_EQ(logCount("missing.plist"), 1u);
}

TEST_F(PlistTest, NumbersDoNotDependOnTheProcessLocale) {
    writeFile("doc.plist", kDoc);
    // A locale with a decimal comma, when the machine has one.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the string setlocale returns may be overwritten by the next call to
    // it.
    std::string saved = previous ? previous : "C";
    // The second name is tried only if the first is not installed. If both fail the locale is
    // unchanged, and the checks still run under the one in force.
    bool have = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    Value v(plist::readDictionary("doc.plist"));
    EXPECT_DOUBLE_EQ(v["real"].asDouble(), 2.5);
    EXPECT_FLOAT_EQ(v["numtext"].asFloat(), 3.75f);
    // Writing is checked as well as reading: under a decimal comma, printf-style formatting would
    // give "0,25" and break the XML.
    EXPECT_EQ(Value(0.25).asString(), "0.25");
    EXPECT_NE(plist::toXml(Value(ValueMap{{"r", Value(1.5)}})).find("<real>1.5</real>"), std::string::npos);
    // Restored before the skip below, which returns from the test; otherwise later tests in the
    // process would run with the decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!have) GTEST_SKIP() << "no decimal-comma locale installed; checked under C only";
}

TEST_F(PlistTest, WrittenXmlReadsBack) {
    // Chosen to catch losses on the way out and back: "<&>" must be escaped, 0.1f needs enough
    // digits to return as the same float, and false and negative values must survive.
    ValueMap m{{"b", Value(true)},
               {"i", Value(-3)},
               {"r", Value(0.1f)},
               {"s", Value("<&>")},
               {"a", Value(ValueVector{Value(1), Value("x")})},
               {"d", Value(ValueMap{{"k", Value(false)}})}};
    std::string xml = plist::toXml(Value(m));
    ValueMap back = plist::parseDictionary(xml.data(), xml.size(), "xml");
    EXPECT_EQ(back.size(), m.size());
    EXPECT_EQ(Value(back)["s"].asString(), "<&>");
    EXPECT_EQ(Value(back)["i"].asInt(), -3);
    EXPECT_FLOAT_EQ(Value(back)["r"].asFloat(), 0.1f);
    EXPECT_EQ(Value(back)["a"].at(1).asString(), "x");
    EXPECT_FALSE(Value(back)["d"]["k"].asBool());
}

namespace {
std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A dictionary {"a": [[[...]]]} with `depth` arrays, in the XML form.
std::string deepXml(size_t depth) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>" + repeat("<array>", depth) +
           repeat("</array>", depth) + "</dict></plist>";
}

// A binary list: object 0 the root dictionary {"a": object 2}, 1 the key, 2.. arrays. Each array holds
// `refs` references to the next (the last is empty); `loop` makes the last array hold the first.
std::string deepBinary(size_t arrays, unsigned refs = 1, bool loop = false) {
    // The 8-byte magic comes first, so the root dictionary starts at offset 8. It takes 1 + 4 + 4
    // bytes, the key at 17 takes 2, and the first array starts at 19.
    std::string b = "bplist00";
    std::vector<uint32_t> offsets;
    // Appends the low n bytes of v, highest byte first, as the format requires: be(1, 4) adds 00
    // 00 00 01. The loop tests i before lowering it, so the unsigned counter still reaches byte 0.
    auto be = [&](uint64_t v, unsigned n) {
        for (unsigned i = n; i-- > 0;) b += char((v >> (8 * i)) & 0xff);
    };
    offsets.push_back(uint32_t(b.size()));
    b += char(0xD1);  // dictionary of one pair
    be(1, 4);
    be(2, 4);
    offsets.push_back(uint32_t(b.size()));
    // The marker 0x51 is an ASCII string of length 1. The literal is split because in "\x51a" the
    // letter would be read as part of the hex escape.
    b += "\x51"
         "a";
    for (size_t i = 0; i < arrays; ++i) {
        offsets.push_back(uint32_t(b.size()));
        const bool last = i + 1 == arrays;
        // The last array is empty unless looping, when it gets references like the others.
        const unsigned n = last && !loop ? 0 : refs;
        // The low four bits hold the count directly, which works for counts below 15.
        b += char(0xA0 | n);
        // Array i is object 2 + i, so the next one is 2 + i + 1. With three arrays and loop set,
        // objects 2, 3 and 4 form a ring: 4 refers back to 2.
        for (unsigned r = 0; r < n; ++r) be(last ? 2 : 2 + i + 1, 4);
    }
    // Taken before the offsets are appended, as the trailer must say where the table begins.
    const uint64_t table = b.size();
    for (uint32_t o : offsets) be(o, 4);
    // The trailer is 32 bytes: these 6, two sizes, then the object count, the root's index 0 and
    // the table's position at 8 bytes each. Offsets and references are 4 bytes wide because 90,000
    // arrays pass what 2 bytes can number.
    b += std::string(6, '\0');
    b += char(4);  // offset size
    b += char(4);  // reference size
    be(offsets.size(), 8);
    be(0, 8);
    be(table, 8);
    return b;
}
}  // namespace

// A list nested deeper than 256 levels, or larger than 8 MiB, is refused before libplist builds it (which
// would recurse once per level, or copy a shared object at every reference); the log line says why.
TEST_F(PlistTest, HostileShapesAreRefusedBeforeTheyAreBuilt) {
    struct Case {
        const char* name;
        std::string bytes;
        bool read;             // a dictionary comes back
        const char* logWords;  // in the one log line, when refused
    };
    // The root dictionary is not counted: 256 arrays inside it are read, 257 are not. The very
    // deep XML cases stay under 8 MiB (175,000 * 15 bytes is about 2.6 MB), so depth is what
    // refuses them. In the hidden-tag cases the real depth is 400, but a scan that believed the
    // hidden closing tags would see 200 at most. Two references at each of 200 levels would unfold
    // into 2^199 copies of the last array; at 10 levels it is 1,023 arrays in all, which is
    // accepted.
    const std::vector<Case> cases = {
        {"xml 256 levels", deepXml(256), true, ""},
        {"xml 257 levels", deepXml(257), false, "nested deeper"},
        {"xml 175,000 levels (2.7 MB)", deepXml(175000), false, "nested deeper"},
        {"xml deep dictionaries", "<plist><dict>" + repeat("<key>k</key><dict>", 300000) + "</dict></plist>", false,
         "nested deeper"},
        {"xml closing tags hidden in a quoted instruction",
         "<plist><dict><key>a</key>" + repeat("<array>", 200) + "<?x \"?>" + repeat("</array>", 200) + "\"?>" +
             repeat("<array>", 200) + "</dict></plist>",
         false, "nested deeper"},
        {"xml closing tags hidden in a comment",
         "<plist><dict><key>a</key>" + repeat("<array>", 200) + "<!--" + repeat("</array>", 200) + "-->" +
             repeat("<array>", 200) + "</dict></plist>",
         false, "nested deeper"},
        {"binary 256 levels", deepBinary(256), true, ""},
        {"binary 257 levels", deepBinary(257), false, "nested deeper"},
        {"binary 90,000 levels", deepBinary(90000), false, "nested deeper"},
        {"binary shared twice at each of 200 levels", deepBinary(200, 2), false, "values"},
        {"binary shared twice at each of 10 levels", deepBinary(10, 2), true, ""},
        {"binary array inside itself", deepBinary(3, 1, true), false, "contains itself"},
        {"larger than 8 MiB",
         "<plist><dict><key>a</key><string>" + std::string(size_t(8) << 20, 'x') + "</string></dict></plist>", false,
         "larger than 8 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        writeFile("hostile.plist", c.bytes);
        const ValueMap m = plist::readDictionary("hostile.plist");
        EXPECT_EQ(!m.empty(), c.read);
        if (c.read) {
            EXPECT_TRUE(logLines().empty());
            // An accepted list logs nothing, so there is no line for the checks below to look at.
            continue;
        }
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("hostile.plist"), std::string::npos) << logLines()[0];
        EXPECT_NE(logLines()[0].find(c.logWords), std::string::npos) << logLines()[0];
    }
}

// Integers that do not fit in 64 bits would come back wrapped (1e23 as -1); they read as infinite reals,
// which every reader treats as out of range.
TEST_F(PlistTest, IntegersBeyondSixtyFourBitsReadAsInfinite) {
    // "justover" is 2^63, one more than the largest signed value, and "hexover" is 2^64. "max" and
    // "min" are the last values that must stay exact integers, and "after" shows that the keys
    // following an oversized number are still read correctly.
    const std::string doc =
        "<plist><dict><key>big</key><integer>100000000000000000000000</integer>"
        "<key>negbig</key><integer>-100000000000000000000000</integer>"
        "<key>justover</key><integer>9223372036854775808</integer>"
        "<key>hexover</key><integer>0x10000000000000000</integer>"
        "<key>max</key><integer>9223372036854775807</integer>"
        "<key>min</key><integer>-9223372036854775808</integer>"
        "<key>after</key><integer>5</integer></dict></plist>";
    Value v(plist::parseDictionary(doc.data(), doc.size(), "ints"));
    for (const char* k : {"big", "justover", "hexover"}) {
        EXPECT_EQ(v[k].type(), Value::Type::Real) << k;
        EXPECT_TRUE(std::isinf(v[k].asDouble()) && v[k].asDouble() > 0) << k;
    }
    EXPECT_TRUE(std::isinf(v["negbig"].asDouble()) && v["negbig"].asDouble() < 0);
    EXPECT_EQ(v["max"].asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(v["min"].asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(v["after"].asInt(), 5);
}
