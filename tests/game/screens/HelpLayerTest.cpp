// The help screen's back button reports code 1 (the map, task and weapons screens use 0).

#include "ScreenFixture.h"
#include "screens/HelpLayer.h"

using engine::Vec2;

namespace {

class HelpLayerTest : public ScreenTest {};

TEST_F(HelpLayerTest, BackReportsCodeOneAfterItsSound) {
    HelpLayer* screen = show(HelpLayer::create(), BaseUILayer::kHelpTag);
    step();
    tap(Vec2(44, 453));
    // The assertion stops the test here when no event came, because the next lines read events[0].
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].sender, screen);
    EXPECT_EQ(listener.events[0].type, BaseUILayer::kHelpTag);
    EXPECT_EQ(listener.events[0].code, HelpLayer::kBack);
    EXPECT_EQ(listener.events[0].data, nullptr);
    EXPECT_EQ(soundCount("sound/back.mp3"), 1u);

    // The counts below run on from the first tap, as nothing is cleared in between: the event
    // total stays at 1 while the sound total goes to 2.
    screen->setEventListener(nullptr);
    tap(Vec2(44, 453));
    EXPECT_EQ(listener.events.size(), 1u) << "without a listener the button only plays its sound";
    EXPECT_EQ(soundCount("sound/back.mp3"), 2u);
}

}  // namespace
