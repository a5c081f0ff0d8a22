// Every string literal in the game's sources that names a data file is in the manifest, so a typo in
// a path or a frame name shows up here rather than as a missing picture at run time. Literals with
// printf numbers ("p1_zhan_kaiqiang%d.png") must match at least one manifest name.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

using namespace arttest;
namespace fs = std::filesystem;

namespace {

// Files the engine or the runner own rather than the data set.
const std::set<std::string> kNotData = {"settings.plist"};

// Builds a regex that matches the names a printf literal can produce: "p1_zhan_kaiqiang%d.png"
// becomes "p1_zhan_kaiqiang[0-9]+\.png". A % that starts no d, i, u or s conversion is kept as a
// plain character.
std::regex literalPattern(const std::string& literal) {
    std::string rx;
    for (size_t i = 0; i < literal.size(); ++i) {
        char c = literal[i];
        if (c == '%') {
            size_t j = i + 1;
            // Steps over width and precision, so "%02d" is treated like "%d" and the number of
            // digits is not enforced.
            while (j < literal.size() && (std::isdigit(static_cast<unsigned char>(literal[j])) || literal[j] == '.'))
                ++j;
            if (j < literal.size() && (literal[j] == 'd' || literal[j] == 'i' || literal[j] == 'u')) {
                rx += "[0-9]+";
                // Leaves i on the conversion letter; the loop's own step then moves past it.
                i = j;
                continue;
            }
            if (j < literal.size() && literal[j] == 's') {
                rx += ".*";
                i = j;
                continue;
            }
        }
        // Unescaped, the dot before the extension would match any character.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) rx += '\\';
        rx += c;
    }
    return std::regex(rx);
}

// An atlas entry gives only the texture's path, so the frame list beside it is added for sources
// that name the .plist.
std::set<std::string> manifestNames() {
    std::set<std::string> names;
    for (const Entry& e : readManifest()) {
        names.insert(e.path);
        if (e.kind == "atlas") names.insert(e.path.substr(0, e.path.size() - 4) + ".plist");
    }
    return names;
}

// Plain literals need an exact name. Patterns are tried on each name and must match it whole, so
// "sound/siwan%d.mp3" does not match "sound/siwang2.mp3".
bool known(const std::string& literal, const std::set<std::string>& names) {
    if (literal.find('%') == std::string::npos) return names.count(literal) > 0;
    std::regex rx = literalPattern(literal);
    for (const std::string& n : names)
        if (std::regex_match(n, rx)) return true;
    return false;
}

TEST(SourceLiterals, PatternsMatchNumberedSeries) {
    std::set<std::string> names = {"p1_zhan_kaiqiang3.png", "sound/siwang2.mp3", "frames/p1_s.plist"};
    struct Case {
        const char* literal;
        bool expected;
    } cases[] = {{"p1_zhan_kaiqiang%d.png", true}, {"p1_zhan_kaiqiang1.png", false}, {"sound/siwang%d.mp3", true},
                 {"sound/siwan%d.mp3", false},     {"frames/p1_s.plist", true},      {"p1_zhan_kaiqiang%d.jpg", false}};
    for (const Case& c : cases) EXPECT_EQ(known(c.literal, names), c.expected) << c.literal;
}

TEST(SourceLiterals, EveryDataFileNamedInTheGameIsInTheManifest) {
    std::set<std::string> names = manifestNames();
    // The quotes on both sides make the file name fill the whole literal, and a bare ".png" does
    // not match, as a character is needed before the dot. Group 1 is the name without its quotes.
    // The raw string needs its own delimiter because the pattern itself contains )".
    const std::regex literal(R"lit("([A-Za-z0-9_./%-]*[A-Za-z0-9_%]\.(png|jpg|plist|mp3))")lit");
    int files = 0, literals = 0;
    for (const char* dir : {"Classes", "app"}) {
        fs::path root = fs::path(ART_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::string text = readFile(f.path().string());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                std::string name = (*m)[1];
                if (kNotData.count(name)) continue;
                ++literals;
                EXPECT_TRUE(known(name, names)) << f.path().lexically_relative(ART_SOURCE_DIR).string() << ": \""
                                                << name << "\" is not in data/manifest.txt";
            }
        }
    }
    // With no source read nothing was compared, so the test reports a skip rather than a pass.
    if (files == 0) GTEST_SKIP() << "no game sources yet";
    RecordProperty("literals", literals);
}

}  // namespace
