// The start screen: the intro's shots, the menu codes, and the music and sound switches with their
// stored keys.

#include <fstream>
#include <sstream>

#include "MyApp.h"
#include "Res.h"
#include "ScreenFixture.h"
#include "StartLayer.h"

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

TEST_F(StartLayerTest, TheIntroFiresFiveShotsThenTheLightsComeAndGo) {
    StartLayer* screen = enter();
    for (int i = 0; i < StartLayer::kHoleCount; ++i) EXPECT_FALSE(screen->getHoleSprite(i)->isVisible()) << i;
    // Shots at 0.3, 0.5, 0.8, 1.0, 1.2 s; the light streak ends at 2.3 s (after the last jolt at 1.5 s)
    // and the flare 0.6 s later.
    step(15);
    EXPECT_EQ(soundCount(Res::sound::s_logo), 0u);
    step(4);
    EXPECT_EQ(soundCount(Res::sound::s_logo), 1u);
    EXPECT_TRUE(screen->getHoleSprite(0)->isVisible());
    EXPECT_FALSE(screen->getHoleSprite(1)->isVisible());
    step(60);
    EXPECT_EQ(soundCount(Res::sound::s_logo), 5u);
    for (int i = 0; i < StartLayer::kHoleCount; ++i) EXPECT_TRUE(screen->getHoleSprite(i)->isVisible()) << i;
    EXPECT_EQ(screen->getLogoSprite()->getPosition(), Vec2(261, 391));
    step(180);
    EXPECT_FALSE(screen->getLightSprite()->isVisible());
    EXPECT_FALSE(screen->getBigLightSprite()->isVisible());
    EXPECT_EQ(screen->getLightSprite()->getPosition(), Vec2(408, 335));
    EXPECT_GT(screen->getBeginLight()->getNumberOfRunningActions(), 0u) << "the start button glows";
    EXPECT_EQ(soundCount(Res::sound::s_logo), 5u);
}

struct MenuCase {
    Vec2 at;
    int code;
};

const char* const kItemNames[] = {"Start", "MyWeapons", "Achievements", "Help"};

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

INSTANTIATE_TEST_SUITE_P(Items, StartMenuTest,
                         ::testing::Values(MenuCase{{400, 101}, StartLayer::kStart},
                                           MenuCase{{50, 94}, StartLayer::kWeapons},
                                           MenuCase{{50, 32}, StartLayer::kAchievements},
                                           MenuCase{{770, 32}, StartLayer::kHelp}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                             return std::string(kItemNames[info.param.code]);
                         });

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

}  // namespace
