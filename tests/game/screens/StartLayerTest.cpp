// The start screen: the intro's shots, the menu codes, and the music and sound switches with their
// stored keys.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ScreenFixture.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "screens/StartLayer.h"

using engine::Vec2;

namespace {

constexpr const char* kClick = "sound/button.mp3";
const Vec2 kMusicSwitch{770, 156};
const Vec2 kSoundSwitch{770, 94};

class StartLayerTest : public ScreenTest {
protected:
    StartLayer* enter() {
        StartLayer* screen = show(StartLayer::create(), BaseUILayer::kStartTag);
        step();
        return screen;
    }
    std::string settingsFile() const {
        std::ifstream in(engine::UserDefault::shared().filePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Watched frame by frame, counting the frame the screen is created in as frame 1: shots at 0.3, 0.5,
// 0.8, 1.0 and 1.2 s, each with one gunfire sound; the logo jolts down to 0.98 after the second to the
// fifth; the light streak (three turns) ends at 2.3 s and the flare (one turn) 0.6 s later; then the
// start button's glow fades down to 50 over 1 s.
TEST_F(StartLayerTest, TheIntroFiresFiveShotsThenTheLightsComeAndGo) {
    StartLayer* screen = enter();
    const Vec2 holePositions[StartLayer::kHoleCount] = {{110, 410}, {181, 419}, {219, 375}, {283, 401}, {368, 433}};
    for (int i = 0; i < StartLayer::kHoleCount; ++i) {
        EXPECT_FALSE(screen->getHoleSprite(i)->isVisible()) << i;
        EXPECT_EQ(screen->getHoleSprite(i)->getPosition(), holePositions[i]) << i;
    }
    int holeFrame[StartLayer::kHoleCount] = {0, 0, 0, 0, 0};
    float lowestLogo = 1;
    float lightTurnAtHide = -1;
    float flareTurnAtHide = -1;
    bool lightSeen = false;
    bool flareSeen = false;
    int lowestGlow = 255;
    for (int frame = 2; frame <= 300; ++frame) {
        step();
        size_t shown = 0;
        for (int i = 0; i < StartLayer::kHoleCount; ++i) {
            const bool visible = screen->getHoleSprite(i)->isVisible();
            if (visible && holeFrame[i] == 0) holeFrame[i] = frame;
            shown += visible ? 1 : 0;
        }
        EXPECT_EQ(soundCount(Res::sound::s_logo), shown) << "frame " << frame;
        lowestLogo = std::min(lowestLogo, screen->getLogoSprite()->getScale());
        engine::Sprite* light = screen->getLightSprite();
        if (light->isVisible()) lightSeen = true;
        if (lightSeen && !light->isVisible() && lightTurnAtHide < 0) lightTurnAtHide = light->getRotation();
        engine::Sprite* flare = screen->getBigLightSprite();
        if (flare->isVisible()) flareSeen = true;
        if (flareSeen && !flare->isVisible() && flareTurnAtHide < 0) flareTurnAtHide = flare->getRotation();
        lowestGlow = std::min(lowestGlow, int(screen->getBeginLight()->getOpacity()));
    }
    const int expectedHoleFrames[StartLayer::kHoleCount] = {18, 30, 48, 60, 72};
    for (int i = 0; i < StartLayer::kHoleCount; ++i) EXPECT_EQ(holeFrame[i], expectedHoleFrames[i]) << "hole " << i;
    EXPECT_EQ(screen->getLogoSprite()->getPosition(), Vec2(261, 391));
    // A jolt lasts a frame or so on the way down, so the frames see it just above its low point.
    EXPECT_GE(lowestLogo, 0.98f - 1e-5f);
    EXPECT_LT(lowestLogo, 0.985f);
    EXPECT_EQ(screen->getLogoSprite()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(lightTurnAtHide, 1080.0f);
    EXPECT_FLOAT_EQ(flareTurnAtHide, 360.0f);
    EXPECT_FALSE(screen->getLightSprite()->isVisible());
    EXPECT_FALSE(screen->getBigLightSprite()->isVisible());
    EXPECT_EQ(screen->getLightSprite()->getPosition(), Vec2(408, 335));
    EXPECT_EQ(lowestGlow, 50);
    EXPECT_GT(screen->getBeginLight()->getNumberOfRunningActions(), 0u) << "the start button glows";
}

struct MenuCase {
    Vec2 at;
    int code;
};

const char* const kItemNames[] = {"Start", "MyWeapons", "Achievements", "Help"};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << kItemNames[c.code]; }

class StartMenuTest : public StartLayerTest, public ::testing::WithParamInterface<MenuCase> {};

// Pressing works from the first frame, intro or not.
TEST_P(StartMenuTest, EachItemReportsItsTagAfterAClick) {
    enter();
    clearSounds();
    tap(GetParam().at);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].type, BaseUILayer::kStartTag);
    EXPECT_EQ(listener.events[0].code, GetParam().code);
    EXPECT_EQ(listener.events[0].data, nullptr);
    EXPECT_EQ(soundCount(kClick), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Items, StartMenuTest,
    ::testing::Values(MenuCase{{400, 101}, StartLayer::kStart}, MenuCase{{50, 94}, StartLayer::kWeapons},
                      MenuCase{{50, 32}, StartLayer::kAchievements}, MenuCase{{770, 32}, StartLayer::kHelp}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(kItemNames[info.param.code]); });

TEST_F(StartLayerTest, WithoutAListenerTheItemsOnlyClick) {
    StartLayer* screen = enter();
    screen->setEventListener(nullptr);
    clearSounds();
    tap(Vec2(400, 101));
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(StartLayerTest, TheMusicSwitchStopsAndRestartsTheMenuMusicAndStoresIt) {
    StartLayer* screen = enter();
    clearSounds();
    tap(kMusicSwitch);
    EXPECT_EQ(screen->getMusicToggle()->getSelectedIndex(), 1u);
    EXPECT_FALSE(MyApp::sharedInstance()->isMusicEnabled());
    EXPECT_EQ(audio->count("stopMusic"), 1u);
    EXPECT_EQ(audio->count("playMusic"), 0u);
    EXPECT_FALSE(store().getBoolForKey(MyApp::Config::music, true));
    EXPECT_FALSE(store().isDirty());
    EXPECT_NE(settingsFile().find("<key>music</key>"), std::string::npos);
    EXPECT_EQ(soundCount(kClick), 1u);

    clearSounds();
    tap(kMusicSwitch);
    EXPECT_EQ(screen->getMusicToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(audio->count("playMusic", Res::sound::s_main), 1u);
    EXPECT_TRUE(audio->calls.back().loop);
    EXPECT_TRUE(store().getBoolForKey(MyApp::Config::music, false));
    EXPECT_FALSE(store().isDirty());
}

TEST_F(StartLayerTest, SwitchingSoundOffClicksOnceMoreAndOnAgainIsSilent) {
    StartLayer* screen = enter();
    clearSounds();
    tap(kSoundSwitch);
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_EQ(screen->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_FALSE(MyApp::sharedInstance()->isSoundEnabled());
    EXPECT_FALSE(store().getBoolForKey(MyApp::Config::sound, true));
    EXPECT_FALSE(store().isDirty());

    tap(kSoundSwitch);
    EXPECT_EQ(soundCount(kClick), 1u) << "the click follows the old setting";
    EXPECT_TRUE(MyApp::sharedInstance()->isSoundEnabled());
    EXPECT_TRUE(store().getBoolForKey(MyApp::Config::sound, false));
    tap(Vec2(770, 32));
    EXPECT_EQ(soundCount(kClick), 2u);
}

TEST_F(StartLayerTest, SwitchesThatAreOffOpenOnTheirOffPictures) {
    MyApp::sharedInstance()->setMusicEnabled(false);
    MyApp::sharedInstance()->setSoundEnabled(false);
    StartLayer* screen = enter();
    EXPECT_EQ(screen->getMusicToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(screen->getSoundToggle()->getSelectedIndex(), 1u);
    step(120);
    EXPECT_EQ(effectCount(), 0u) << "the intro's shots are silent with sound off";
    EXPECT_EQ(audio->count("playMusic"), 0u);
}

TEST_F(StartLayerTest, TheBackgroundKeepsShakingEveryTwoToFiveSeconds) {
    StartLayer* screen = enter();
    step(60 * 4);  // the intro is over after about 2.9 s and the first shake has begun
    size_t busy = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        step();
        busy += screen->getBackground()->getNumberOfRunningActions() > 0 ? 1 : 0;
    }
    // Each shake lasts 0.5 s (30 frames); in 12 s with gaps of 2 to 5 s there are between 2 and 5.
    EXPECT_GE(busy, 2u * 30u);
    EXPECT_LE(busy, 5u * 31u);
}

// Between the end of one shake and the start of the next: 2 + 3r seconds, r = lrand48() / 2^31 drawn
// when the shake ends.
TEST_F(StartLayerTest, TheShakeGapIsTwoPlusThreeRandomSeconds) {
    StartLayer* screen = enter();
    auto shaking = [screen] { return screen->getBackground()->getNumberOfRunningActions() > 0; };
    auto framesUntil = [this](auto done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    };
    framesUntil(shaking, 60 * 4);  // the intro ends with the first shake
    ASSERT_TRUE(shaking());
    constexpr long kSeed = 3;  // draws 0.78, 0.86, 0.31
    srand48(kSeed);
    double expectedGaps[3];
    for (double& gap : expectedGaps) gap = 2 + 3 * (double(lrand48()) / 2147483648.0);
    srand48(kSeed);
    for (int k = 0; k < 3; ++k) {
        const int shakeFrames = framesUntil([&] { return !shaking(); }, 60);
        EXPECT_NEAR(shakeFrames, 30, 1) << "shake " << k << " lasts 0.5 s";
        const int gapFrames = framesUntil(shaking, 60 * 6);
        EXPECT_NEAR(gapFrames, expectedGaps[k] * 60, 1.0) << "gap " << k;
    }
}

}  // namespace
