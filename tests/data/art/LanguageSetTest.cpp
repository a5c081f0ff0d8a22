// The English pictures: every picture and atlas with words is drawn again in English under "lang/en/"
// at both scales, at the standard picture's size, with the words (not the art) changed; the English
// atlas keeps the standard frame list, so the engine can swap one texture for the other in place.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ArtTestSupport.h"

using namespace arttest;

namespace {

// Every picture and atlas whose art shows words: if one is added, it is added here too.
const char* const kWorded[] = {
    "background/help.jpg",      "background/loading.jpg",   "dialog/alert.png",          "dialog/cancel_01.png",
    "dialog/cancel_02.png",     "dialog/positive_01.png",   "dialog/positive_02.png",    "frames/danloading.png",
    "play/fenshuBg.png",        "play/logoBaotou.png",      "play/logoBaotou2.png",      "play/logoDie.png",
    "play/renglei_intro.png",   "play/txt_1.png",           "play/txt_2.png",            "play/txt_3.png",
    "stopBut/stopGoonBut_1.png", "stopBut/stopGoonBut_2.png", "stopBut/stopReplay_1.png", "stopBut/stopReplay_2.png",
    "task/task_01.jpg",         "task/task_02.jpg",         "task/task_03.jpg",          "task/task_04.jpg",
    "task/task_05.jpg",         "task/task_06.jpg",         "task/task_07.jpg",          "text/achievement.png",
    "text/choose_task.png",     "text/help.png",            "text/map_01.png",           "text/map_02.png",
    "text/map_03.png",          "text/map_select.png",      "text/max_score.png",        "text/my_weapons.png",
    "text/task.png",            "tips/blood_intro.png",     "tips/huanqiang_intro.png",  "tips/miaozhun_intro.png",
    "tips/zuoce_intro.png",     "ui/achievement_01.png",    "ui/achievement_02.png",     "ui/app_logo.png",
    "ui/back_01.png",           "ui/back_02.png",           "ui/begin_01.png",           "ui/begin_02.png",
    "ui/flag_equiped.png",      "ui/map_img_03.png",        "ui/my_weapons_01.png",      "ui/my_weapons_02.png",
    "ui/start_battle_01.png",   "ui/start_battle_02.png",   "weapon/weapon_01.jpg",      "weapon/weapon_02.jpg",
    "weapon/weapon_03.jpg",     "weapon/weapon_04.jpg",     "weapon/weapon_05.jpg",      "winlose/butGoon1.png",
    "winlose/butGoon2.png",     "winlose/butRep1.png",      "winlose/butRep2.png",       "winlose/butRepLose1.png",
    "winlose/butRepLose2.png",  "winlose/loseTit.png",      "winlose/winTit.png",        "winlose/winloseBg.png",
};

// Keeps the file's order, which the picture list comparison relies on; a '#' counts as a comment
// only in the first column.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

// The key is the text before the first tab, or the whole line when it has none. A set ignores
// order and repeats, so the tables may arrange their rows differently.
std::set<std::string> wordKeys(const std::string& file) {
    std::set<std::string> keys;
    for (const std::string& line : lines(readFile(file))) keys.insert(line.substr(0, line.find('\t')));
    return keys;
}

}  // namespace

// Flags are gathered over all entries, so the two lines may stand anywhere in the manifest and in
// either order.
TEST(LanguageSet, TheManifestDeclaresEnglishAndItsTextFile) {
    bool language = false, text = false;
    for (const Entry& e : readManifest()) {
        language |= e.kind == "language";
        text |= e.kind == "data" && e.path == "lang/en/text.plist";
    }
    EXPECT_TRUE(language);
    EXPECT_TRUE(text);
}

// Ties three lists together: kWorded above, the pictures.txt among the data, and the files on disk
// in each language and scale.
TEST(LanguageSet, EveryWordedPictureIsListedAndThereInBothLanguagesAtBothScales) {
    const std::vector<std::string> listed = lines(readFile(dataPath("lang/en/pictures.txt")));
    // Vectors compare element by element, so pictures.txt must name the same paths in the same
    // order as kWorded. Adding a worded picture means changing both at the same position.
    EXPECT_EQ(listed, std::vector<std::string>(std::begin(kWorded), std::end(kWorded)));
    std::map<std::string, std::pair<int, int>> sizes;
    // Only "picture" lines carry a size for a whole file. A worded path with no such line is still
    // checked for existence and content, but its size is not compared.
    for (const Entry& e : readManifest())
        if (e.kind == "picture") sizes[e.path] = {e.w, e.h};
    for (const std::string path : kWorded) {
        // The scale folder goes inside the language folder: "ui/back_01.png" at the large scale is
        // "hd/ui/back_01.png" in the standard set and "lang/en/hd/ui/back_01.png" in English.
        for (const std::string set : {"", "hd/"}) {
            const int scale = set.empty() ? 1 : 2;
            const std::string zh = set + path, en = "lang/en/" + set + path;
            ASSERT_TRUE(fileExists(dataPath(zh))) << zh;
            ASSERT_TRUE(fileExists(dataPath(en))) << en;
            // Two gun names read the same in both languages.
            const bool sameWords = path == "weapon/weapon_02.jpg" || path == "weapon/weapon_03.jpg";
            // Works in both directions: the files must differ where the words differ, which
            // catches a standard picture copied over untranslated, and must be byte for byte equal
            // for the two exceptions.
            EXPECT_EQ(readFile(dataPath(zh)) == readFile(dataPath(en)), sameWords) << en;
            // The manifest gives the size at scale 1, so a 220 x 160 picture must measure 440 x
            // 320 under "hd/". Sizes are keyed by the path without language or scale folder.
            if (auto s = sizes.find(path); s != sizes.end()) {
                EXPECT_EQ(pictureSize(dataPath(en)), std::make_pair(s->second.first * scale, s->second.second * scale))
                    << en;
            }
        }
    }
}

// Swapping textures in place works only if each frame has the same rectangle, offset and rotation
// in both, so the lists are compared as raw bytes instead of field by field.
TEST(LanguageSet, TheEnglishAtlasKeepsTheStandardFrameList) {
    for (const std::string set : {"", "hd/"}) {
        const std::string zh = set + "frames/danloading.plist", en = "lang/en/" + set + "frames/danloading.plist";
        EXPECT_EQ(readFile(dataPath(zh)), readFile(dataPath(en))) << en;
        // Opening the English texture also loads the list beside it, so ok() shows that the
        // picture decodes and that its list has a "frames" entry.
        Atlas atlas("lang/en/" + set + "frames/danloading.png");
        ASSERT_TRUE(atlas.ok()) << en;
        EXPECT_TRUE(atlas.has("danLoadingTxt.png"));
    }
}

// Compares keys alone, as the texts are meant to differ. A key added to one table must be added to
// the other, or the sets no longer match.
TEST(LanguageSet, BothWordTablesHaveTheSameKeys) {
    const std::string dir = std::string(ART_SOURCE_DIR) + "/tools/artgen/words/";
    // The tables are read from the source tree, not from the built data folder that the tests
    // above use.
    EXPECT_EQ(wordKeys(dir + "zh.tsv"), wordKeys(dir + "en.tsv"));
}
