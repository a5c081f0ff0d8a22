// The back button of the map, task, achievements and help screens: its sound, then one event with the
// screen's own tag and back code (0 for the map and task screens, 1 for the achievements and help
// screens) and no data; without a listener only the sound.

#include "ScreenFixture.h"
#include "records/GameMap.h"
#include "screens/AchievementLayer.h"
#include "screens/HelpLayer.h"
#include "screens/MapLayer.h"
#include "screens/TaskLayer.h"

using engine::Vec2;

namespace {

struct BackCase {
    const char* screen;
    int tag;
    int code;
    Vec2 back;
    BaseUILayer* (*make)();  // the screen, made but not yet shown
};

class BackButtonTest : public ScreenTest, public testing::WithParamInterface<BackCase> {};

TEST_P(BackButtonTest, ReportsTheScreensBackCodeAfterItsSound) {
    const BackCase& c = GetParam();
    BaseUILayer* screen = show(c.make(), c.tag);
    screen->leftInScreen();
    step();
    clearSounds();
    tap(c.back);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].sender, screen);
    EXPECT_EQ(listener.events[0].type, c.tag);
    EXPECT_EQ(listener.events[0].code, c.code);
    EXPECT_EQ(listener.events[0].data, nullptr);
    EXPECT_EQ(soundCount("sound/back.mp3"), 1u);

    screen->setEventListener(nullptr);
    tap(c.back);
    EXPECT_EQ(listener.events.size(), 1u) << "without a listener the button only plays its sound";
    EXPECT_EQ(soundCount("sound/back.mp3"), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackButtonTest,
    testing::Values(
        BackCase{"Map", BaseUILayer::kMapTag, 0, {52, 453}, []() -> BaseUILayer* { return MapLayer::create(); }},
        BackCase{"Task",
                 BaseUILayer::kTaskTag,
                 0,
                 {52, 453},
                 []() -> BaseUILayer* {
                     TaskLayer* t = TaskLayer::create(0);
                     t->setMapTasks(GameMap::mapTasks(GameMap::kMap0));
                     return t;
                 }},
        BackCase{"Achievements",
                 BaseUILayer::kAchievementTag,
                 1,
                 {44, 453},
                 []() -> BaseUILayer* { return AchievementLayer::create(); }},
        BackCase{"Help", BaseUILayer::kHelpTag, 1, {44, 453}, []() -> BaseUILayer* { return HelpLayer::create(); }}),
    [](const auto& info) { return std::string(info.param.screen); });

// The codes as the screens name them.
static_assert(MapLayer::kBack == 0 && TaskLayer::kBack == 0);
static_assert(AchievementLayer::kBack == 1 && HelpLayer::kBack == 1);

}  // namespace
