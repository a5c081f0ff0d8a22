/*
 * Shows the player's totals over the level records, the names of the guns, and placings computed
 * from local tables and formulas. init() lays out captions and value labels once; captions are
 * remembered in a list so that placeCaptions() can set their text and shift the values again when
 * the language changes. reloadData() fills in the values, and runs each time the screen comes in
 * from either side and after a language change. The value labels must exist before it runs, since
 * it writes to them without checking.
 */
#include "screens/AchievementLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/MyApp.h"
#include "app/Language.h"
#include "app/Res.h"
#include "records/LevelRecord.h"
#include "records/Task.h"
#include "records/Weapon.h"

using engine::Vec2;

namespace {

std::string formatInt(const char* fmt, int v) {
    char text[32];
    std::snprintf(text, sizeof text, fmt, v);
    return text;
}

const char* const kFont = Res::font::s_default;
constexpr float kFontSize = 20;

// Placings (percent) by the highest unlocked level type 1..8.
constexpr int kHeadshotPlacings[8] = {90, 85, 76, 68, 50, 33, 16, 8};
constexpr int kScorePlacings[8] = {25, 28, 30, 29, 32, 30, 28, 27};
// The placings for a total of zero are worse than every entry of their tables, 95 against at most
// 90 here and 96 against at most 32 for the score.
constexpr int kNoHeadshotPlacing = 95;
constexpr int kNoScorePlacing = 96;

}  // namespace

AchievementLayer* AchievementLayer::create() { return engine::createWith<AchievementLayer>(); }

bool AchievementLayer::init() {
    if (!BaseUILayer::init()) return false;

    engine::Sprite* backdrop = addScreenBackdrop(Res::background::s_achievement, Res::text::s_achievement);

    buildLabels(backdrop);

    if (!addBackButton(backdrop, {44, 453}, [this](engine::Ref* sender) { onBackSelected(sender); })) return false;
    return true;
}

engine::LabelTTF* AchievementLayer::addLabel(engine::Node* parent, const char* text, Vec2 position,
                                             const engine::Color3B& color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize);
    // With the anchor at the top left, a position is where the text starts, and longer text grows
    // to the right and down.
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(position);
    label->setColor(color);
    parent->addChild(label);
    return label;
}

// Values start as "0" and captions start empty; placeCaptions() at the end gives the captions
// their text and settles where the values stand.
void AchievementLayer::buildLabels(engine::Node* backdrop) {
    const engine::Color3B caption = Res::color::s_default;
    const engine::Color3B value = Res::color::s_achievement;
    const engine::Color3B placing = Res::color::s_default;

    (void)caption;
    headshotNumLabel = addCaptioned(backdrop, Res::str::s_headshotNum, {188, 395}, 252, value);
    killNumLabel = addCaptioned(backdrop, Res::str::s_killNum, {388, 395}, 452, value);
    headshotRateLabel = addCaptioned(backdrop, Res::str::s_headshotRate, {588, 395}, 653, value);

    headshotRankLabel = addCaptioned(backdrop, Res::str::s_rankPrefix, {188, 366}, 395, placing);

    medalNumLabel = addCaptioned(backdrop, Res::str::s_medalNum, {188, 297}, 320, value);
    medalRankLabel = addCaptioned(backdrop, Res::str::s_rankPrefix, {188, 269}, 395, placing);

    // A value position of 0 means no value label beside the caption. The weapon names get their
    // own label on the line below, which placeCaptions() does not move.
    addCaptioned(backdrop, Res::str::s_weaponKinds, {188, 201}, 0, value);
    weaponsLabel = addLabel(backdrop, "", {188, 173}, value);

    bestScoreLabel = addCaptioned(backdrop, Res::str::s_bestScore, {188, 103}, 365, value);
    scoreRankLabel = addCaptioned(backdrop, Res::str::s_rankPrefix, {188, 75}, 395, placing);
    placeCaptions();
}

engine::LabelTTF* AchievementLayer::addCaptioned(engine::Node* parent, const char* key, Vec2 position, float valueX,
                                                 const engine::Color3B& valueColor) {
    engine::LabelTTF* caption = addLabel(parent, "", position, Res::color::s_default);
    engine::LabelTTF* value = valueX > 0 ? addLabel(parent, "0", {valueX, position.y}, valueColor) : nullptr;
    // The text key is kept, not the translated text, so the caption can be looked up again in
    // another language.
    captions.push_back({caption, key, value, valueX});
    return value;
}

void AchievementLayer::placeCaptions() {
    // Points between a caption and its value, when the caption pushes it: a word space after Latin text
    // (Chinese glyphs carry their own side room).
    constexpr float kGap = 4, kLatinGap = 8;
    // These are the three UTF-8 bytes of the colon, so the test below compares the end of the text
    // byte by byte.
    static const std::string kWideColon = "\xEF\xBC\x9A";  // a full-width colon carries half an em of space
    for (Caption& c : captions) {
        const std::string text = Language::text(c.key);
        c.caption->setString(text);
        if (!c.value) continue;
        const bool wideColon =
            text.size() >= kWideColon.size() && text.compare(text.size() - kWideColon.size(), kWideColon.size(), kWideColon) == 0;
        // Half an em is taken off for a wide colon because its glyph already ends in blank space.
        // A caption at 188 that is 80 wide and ends in one gives 188 + 80 - 10 + 4 = 262, so a
        // value meant for 252 moves to 262. A last byte below 0x80 means an ASCII character and
        // gets the larger gap.
        const float right =
            c.caption->getPositionX() + c.caption->getContentSize().width - (wideColon ? kFontSize / 2 : 0) +
            (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80 ? kLatinGap : kGap);
        // Starts from the designed position each time, so a value pushed right by a long caption
        // moves back when the language gets shorter.
        c.value->setPositionX(std::max(c.valueX, right));
    }
}

void AchievementLayer::languageChanged() {
    placeCaptions();
    // The weapon names are translated while the values are filled in, so they need this second
    // step.
    reloadData();
}

void AchievementLayer::leftInScreen() {
    BaseUILayer::leftInScreen();
    reloadData();
}

void AchievementLayer::rightInScreen() {
    BaseUILayer::rightInScreen();
    reloadData();
}

int AchievementLayer::headshotPlacing(int lastOpen, int headshots) {
    if (headshots == 0) return kNoHeadshotPlacing;
    // The clamp keeps the index inside the table whatever level is passed: level 3 reads entry 2,
    // which is 76, and level 0 counts as level 1.
    return kHeadshotPlacings[std::clamp(lastOpen, 1, 8) - 1];
}

int AchievementLayer::scorePlacing(int lastOpen, int bestScore) {
    if (bestScore == 0) return kNoScorePlacing;
    return kScorePlacings[std::clamp(lastOpen, 1, 8) - 1];
}

// Falls in straight pieces with integer division, which drops fractions: 5 medals give 80 - 100 /
// 8 = 68, 12 give 55 - 75 / 8 = 46, and 18 give 25 - 20 / 4 = 20. From 22 medals on the placing
// stays at 2.
int AchievementLayer::medalPlacing(int m) {
    if (m <= 0) return 93;
    if (m <= 8) return 80 - (20 * m) / 8;
    if (m <= 16) return 55 - (25 * m - 225) / 8;
    if (m <= 21) return 25 - (20 * m - 340) / 4;
    return 2;
}

void AchievementLayer::reloadData() {
    int headshots = 0, kills = 0, medals = 0, bestScore = 0;
    float bestRate = 0;
    int lastOpen = 1;

    for (int t = kFirstLevelType; t <= kLastLevelType; ++t) {
        Task* task = Task::getTask(t);
        if (!task) continue;
        // The record is raised before its numbers are read, so a better result just played counts
        // in these totals.
        task->raiseRecord(heldRecord(t));
        // Levels are visited in rising order, so the last unlocked one seen is the highest, even
        // if a locked one lies between.
        if (!task->isLocked()) lastOpen = t;
        headshots = addCapped(headshots, task->getHeadshotNum());
        kills = addCapped(kills, task->getKillNum());
        bestRate = std::max(bestRate, task->getHeadshotRate());
        medals = addCapped(medals, task->getMedal());
        bestScore = std::max(bestScore, task->getScore());
    }

    headshotNumLabel->setString(formatInt("%d", headshots));
    headshotRankLabel->setString(formatInt("%d%%", headshotPlacing(lastOpen, headshots)));
    killNumLabel->setString(formatInt("%d", kills));
    // A ratio is 0..1; a settings file edited by hand may hold anything.
    headshotRateLabel->setString(formatInt("%d%%", int(std::clamp(bestRate, 0.0f, 1.0f) * 100)));
    medalNumLabel->setString(formatInt("%d", medals));
    medalRankLabel->setString(formatInt("%d%%", medalPlacing(medals)));
    bestScoreLabel->setString(formatInt("%d", bestScore));
    scoreRankLabel->setString(formatInt("%d%%", scorePlacing(lastOpen, bestScore)));

    std::string names;
    if (engine::RefArray<Weapon>* weapons = Weapon::allWeapons()) {
        for (const auto& weapon : *weapons) {
            // The grenade is left out; the other entries are listed whatever their equip flag or
            // remaining count.
            if (!weapon || weapon->getType() == Weapon::kGrenade) continue;
            names += Language::text(weapon->getName());
            names += ", ";
        }
    }
    weaponsLabel->setString(names);
}

void AchievementLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}
