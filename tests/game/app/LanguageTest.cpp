// The two languages: which one a run starts in, the texts of both, the fallback from one to the other,
// and switching while the game runs.

#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "app/Language.h"
#include "battle/myLoading.h"
#include "screens/AchievementLayer.h"

namespace {

// Fixture for the tests that need the store, the engine's files or a launched game. The language
// is read from the state the harness reports, so a check covers what the running game publishes
// and not just what Language answers.
class LanguageTest : public ShellFixture {
protected:
    // A state without the key gives "?", which matches neither code, so the comparison fails with
    // a readable value.
    std::string stateLanguage() { return harness().peekState().value("language", "?"); }
};

// Runs without the fixture: fromLocale takes the three values as arguments, so no environment
// variable has to be set.
TEST(LanguageRules, TheLocaleDecidesInTheOrderOfItsVariables) {
    struct Case {
        // In the order of fromLocale's parameters. A null pointer stands for a variable that is
        // not set, "" for one set to nothing.
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    // The first variable that is neither null nor empty decides alone. In {"C", nullptr,
    // "en_US.UTF-8"} LC_ALL gives "zh" and the English LANG is not asked; in {"", "fr_FR",
    // "zh_CN.UTF-8"} the empty LC_ALL is passed over and LC_MESSAGES gives "en".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "zh"},                   // nothing set: the game's own
        {"", "", "", "zh"},                                  // empty counts as unset
        {"C", nullptr, "en_US.UTF-8", "zh"},                 // LC_ALL first
        {"POSIX", nullptr, nullptr, "zh"},
        {"C.UTF-8", nullptr, nullptr, "zh"},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, "zh_TW", "zh"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "en"},             // any other language reads English
        {"", "zh_CN.UTF-8", "en_US.UTF-8", "zh"},            // LC_MESSAGES before LANG
        {"", "fr_FR", "zh_CN.UTF-8", "en"},
        {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"},
        {nullptr, nullptr, "Chinese", "en"},                 // only the code "zh" is Chinese
        {nullptr, nullptr, "Cyrillic", "en"},                // "C" only bare or with a codeset
    };
    // The message repeats the three inputs, with "-" for an unset one, since a failure inside the
    // loop would not tell which row it came from.
    for (const Case& c : cases)
        EXPECT_STREQ(Language::fromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
}

// The key list is written out by hand, so a new text has to be added here as well as to both
// files.
TEST_F(LanguageTest, EveryTextKeyIsInBothLanguages) {
    std::vector<std::string> keys = {"1003", "1008", "1009", "1010", "1011", "1012", "1013", "1014", "1018", "1021"};
    // Both ends count: 1031 to 1042 gives 12 keys.
    for (int k = 1031; k <= 1042; ++k) keys.push_back(std::to_string(k));
    for (int k = 1050; k <= 1062; ++k) keys.push_back(std::to_string(k));
    for (int k = 1070; k <= 1084; ++k) keys.push_back(std::to_string(k));  // the options screen
    // These must match the keys in the files letter for letter; a spelling changed here has to
    // change in both files too.
    for (const char* k :
         {"exit_game", "map_locked", "map_coming", "task_locked", "no_weapon", "weaponDesertEagle", "weaponAK47",
          "weaponAWM", "weaponGatlingGun", "weaponGrenage", "powerNormal", "powerMedium", "powerHuge", "powerAll",
          "powerGrenade", "recoilSmall", "recoilNormal", "recoilLarge", "labelPower", "labelGrenadeNum",
          "labelBulletNum", "labelBulletSpeed", "labelRecoil", "grenateNumUnit", "bulletNumUnit", "bulletSpeedUnit",
          "headshotNum", "killNum", "headshotRate", "rankPrefix", "medalNum", "weaponKinds", "bestScore"})
        keys.push_back(k);
    for (const char* file : {"text.plist", "lang/en/text.plist"}) {
        const std::string path = engine::FileUtils::shared().standardPathForFilename(file);
        // Stops the test here, since without a path there is no dictionary to compare.
        ASSERT_FALSE(path.empty()) << file;
        const engine::ValueMap dict = engine::plist::readDictionary(path);
        for (const std::string& k : keys) {
            auto it = dict.find(k);
            // Has to be an ASSERT: the iterator is dereferenced just below.
            ASSERT_NE(it, dict.end()) << file << " has no text under " << k;
            // Only the grenade's unit may be empty ("Left: 3" needs none).
            if (k != "grenateNumUnit") {
                EXPECT_FALSE(it->second.asString().empty()) << file << ": " << k;
            }
        }
        // By now each listed key has been found, so equal sizes mean there is nothing else in the
        // file. The list comes to 10 + 12 + 13 + 15 + 33 = 83 keys; one listed twice would make
        // this fail.
        EXPECT_EQ(dict.size(), keys.size()) << file << " holds a text no one asks for";
    }
}

TEST_F(LanguageTest, AMissingTextOrFileFallsBackToTheOtherLanguageWithOneLogLine) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(saveDir) / "data";
    // Makes "data" and the folders below it in one call; an ofstream creates no folders itself.
    fs::create_directories(dir / "lang/en");
    auto write = [](const fs::path& p, const std::string& body) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Language reads it.
        std::ofstream(p) << "<plist version=\"1.0\"><dict>" << body << "</dict></plist>";
    };
    // One key is shared and one is peculiar to each file, which lets the fallback be tried in both
    // directions.
    write(dir / "text.plist", "<key>both</key><string>两者</string><key>zh_only</key><string>中文</string>");
    write(dir / "lang/en/text.plist", "<key>both</key><string>both</string><key>en_only</key><string>English</string>");
    // FileUtils is shared by the whole process, so the paths are kept here and put back at the
    // end.
    const std::vector<std::string> was = engine::FileUtils::shared().getSearchPaths();
    // With the test's folder as the only search path, the game's own texts cannot answer a lookup.
    engine::FileUtils::shared().setSearchPaths({dir.string()});
    std::vector<std::string> lines;
    engine::setLogHandler([&](const std::string& line) { lines.push_back(line); });

    Language::use("en");
    EXPECT_EQ(Language::current(), "en");
    EXPECT_EQ(Language::text("both"), "both");
    // A text found in the current language logs nothing, so the one line counted below belongs to
    // the fallback.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Language::text("zh_only"), "中文");
    // An ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    // The line has to name the file that lacks the text as well as the key.
    EXPECT_NE(lines[0].find("lang/en/text.plist"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("zh_only"), std::string::npos) << lines[0];

    Language::use("zh");
    // Cleared after the switch, so that only the lookup's own line is counted.
    lines.clear();
    EXPECT_EQ(Language::text("en_only"), "English");
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    // A key in neither file gives an empty string, and still one line, not one for each file.
    EXPECT_EQ(Language::text("neither"), "");
    EXPECT_EQ(lines.size(), 1u);

    // The English file gone: every text is the Chinese one, each lookup says so.
    fs::remove(dir / "lang/en/text.plist");
    // Choosing the language again after the removal makes Language meet the missing file.
    Language::use("en");
    lines.clear();
    EXPECT_EQ(Language::text("both"), "两者");
    EXPECT_EQ(lines.size(), 1u);

    // The handler holds a reference to the local `lines`, so it must go before the test returns.
    engine::setLogHandler(nullptr);
    engine::FileUtils::shared().setSearchPaths(was);
}

TEST_F(LanguageTest, TheRunsLanguageWinsOverTheStoredOneWhichWinsOverTheLocale) {
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    // Nothing is stored and no run language is set yet, so the locale decides.
    EXPECT_EQ(Language::startLanguage(), "en");
    store().setStringForKey(Language::kStoredKey, "zh");
    EXPECT_EQ(Language::startLanguage(), "zh");
    Language::setRunLanguage("en");
    // Stored again after setRunLanguage, so the store surely says "zh" while the run says "en".
    store().setStringForKey(Language::kStoredKey, "zh");
    EXPECT_EQ(Language::startLanguage(), "en");
    // An empty string takes the run's language away and lets the stored one count again.
    Language::setRunLanguage("");
    std::vector<std::string> lines;
    engine::setLogHandler([&](const std::string& line) { lines.push_back(line); });
    store().setStringForKey(Language::kStoredKey, "klingon");
    EXPECT_EQ(Language::startLanguage(), "en");  // not a language: the locale's
    // The fallback to the locale is reported once.
    EXPECT_EQ(lines.size(), 1u);
    engine::setLogHandler(nullptr);
    ::setenv("LC_ALL", "C", 1);
}

// The labels, layers and texture fetched before the first switch are used again after it, so the
// switch has to redraw them in place; rebuilding the screens would leave these pointers stale.
TEST_F(LanguageTest, SwitchingWhileRunningRedrawsBuiltScreensAndTheBattleAndIsStored) {
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(stateLanguage(), "zh");  // the C locale, nothing stored
    // Starting up stores no choice; only a switch does.
    EXPECT_FALSE(store().hasKey(Language::kStoredKey));
    AchievementLayer* achievements = root->getAchievementLayer();
    ASSERT_NE(achievements, nullptr);
    // The Chinese values sit where they always did; longer English captions push theirs right.
    const std::pair<engine::LabelTTF*, float> values[] = {
        {achievements->getHeadshotNumLabel(), 252}, {achievements->getKillNumLabel(), 452},
        {achievements->getHeadshotRateLabel(), 653}, {achievements->getHeadshotRankLabel(), 395},
        {achievements->getMedalNumLabel(), 320},     {achievements->getMedalRankLabel(), 395},
        {achievements->getBestScoreLabel(), 365},    {achievements->getScoreRankLabel(), 395}};
    for (const auto& [label, x] : values) EXPECT_FLOAT_EQ(label->getPositionX(), x);
    engine::Texture2D* button = engine::TextureCache::shared().addImage("ui/begin_01.png");
    ASSERT_NE(button, nullptr);
    // Noted before the switch: the generation must differ afterwards, while the size in points
    // must stay.
    const uint32_t generation = button->getGeneration();
    const engine::Size size = button->getContentSize();
    PlayLayer* battle = root->getBattleLayer();
    EXPECT_EQ(battle->getHoldOnLabel()->getString(), "战斗暂停中，轻触屏幕继续");

    root->switchLanguage("en");
    EXPECT_EQ(stateLanguage(), "en");
    EXPECT_EQ(store().getStringForKey(Language::kStoredKey), "en");
    EXPECT_EQ(count("language"), 1u);
    // The picture already on screen now holds the English one, at its size in points.
    EXPECT_NE(button->getGeneration(), generation);
    EXPECT_EQ(button->getContentSize(), size);
    EXPECT_EQ(battle->getHoldOnLabel()->getString(), "Battle paused. Tap the screen to go on.");
    EXPECT_EQ(battle->getLoadingLayer()->getCaptionLabel()->getString(), "Briefing");
    // The caption is looked for among the siblings of its value label; the cast passes over
    // children that are not labels.
    bool englishCaption = false;
    for (engine::Node* child : achievements->getKillNumLabel()->getParent()->getChildren())
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) englishCaption |= label->getString() == "Kills";
    EXPECT_TRUE(englishCaption);
    EXPECT_GT(achievements->getHeadshotNumLabel()->getPositionX(), 252);  // "Headshots" is wider than its room

    // Unknown codes change nothing; the same language again is no event.
    root->switchLanguage("fr");
    root->switchLanguage("en");
    // Still the one event from the first switch, after an unknown code and a repeated "en".
    EXPECT_EQ(count("language"), 1u);
    EXPECT_EQ(stateLanguage(), "en");

    root->switchLanguage("zh");
    EXPECT_EQ(stateLanguage(), "zh");
    EXPECT_EQ(store().getStringForKey(Language::kStoredKey), "zh");
    EXPECT_EQ(battle->getHoldOnLabel()->getString(), "战斗暂停中，轻触屏幕继续");
    // The values return to exactly their first positions, so shifts must not add up over several
    // switches.
    for (const auto& [label, x] : values) EXPECT_FLOAT_EQ(label->getPositionX(), x);
}

TEST_F(LanguageTest, AFullHeadshotRateEndsOnTheBoardInBothLanguages) {
    // The rate sits last on the top row, against the board's right corner: the widest figure it shows,
    // "100%", may end no further right in English than in Chinese, for which the board was drawn.
    store().setFloatForKey("task_1_headshotRate", 1.0f);
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    AchievementLayer* achievements = root->getAchievementLayer();
    ASSERT_NE(achievements, nullptr);
    // Reloads first, so the label is measured with the current language's layout. The sum takes
    // the label's position as its left edge.
    auto rightEdge = [&] {
        achievements->reloadData();
        engine::LabelTTF* rate = achievements->getHeadshotRateLabel();
        EXPECT_EQ(rate->getString(), "100%");
        return rate->getPositionX() + rate->getContentSize().width;
    };
    // Measured before the switch, as the limit for the English layout.
    const float chinese = rightEdge();
    root->switchLanguage("en");
    EXPECT_LE(rightEdge(), chinese);
}

TEST_F(LanguageTest, TheStoredLanguageIsTheNextRunsFirst) {
    // Stored before launch(), so the game starts in English without any call to switchLanguage.
    store().setStringForKey(Language::kStoredKey, "en");
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(stateLanguage(), "en");
    EXPECT_EQ(root->getBattleLayer()->getHoldOnLabel()->getString(), "Battle paused. Tap the screen to go on.");
}

}  // namespace
