// The volume slider's mapping between a point on its groove and its whole value, both ways, and a
// finger that lands on the slider setting the value under it.

#include "ScreenFixture.h"
#include "screens/VolumeSlider.h"

namespace {

TEST(VolumeSliderMapping, APointOnTheGrooveGivesTheNearestWholeValue) {
    struct Case {
        float x, length;
        int value;
    };
    const Case cases[] = {
        {0, 300, 0},     {-40, 300, 0},   {1.4f, 300, 0}, {1.5f, 300, 1}, {150, 300, 50},
        {298.6f, 300, 100}, {300, 300, 100}, {900, 300, 100}, {10, 0, 0},  // a groove of no length
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeSlider::valueAt(c.x, c.length), c.value) << c.x << " of " << c.length;
}

TEST(VolumeSliderMapping, EveryValueSitsWhereItIsReadBack) {
    for (int v = 0; v <= VolumeSlider::kMax; ++v)
        EXPECT_EQ(VolumeSlider::valueAt(VolumeSlider::offsetOf(v, 300), 300), v);
    EXPECT_EQ(VolumeSlider::offsetOf(-3, 300), 0);
    EXPECT_EQ(VolumeSlider::offsetOf(130, 300), 300);
}

class VolumeSliderTest : public ScreenTest {};

TEST_F(VolumeSliderTest, TheKnobFollowsTheValueAndAPointInTheBoxSetsIt) {
    engine::RefPtr<VolumeSlider> slider(VolumeSlider::create());
    ASSERT_TRUE(slider);
    slider->setPosition(100, 200);
    slider->setValue(140);
    EXPECT_EQ(slider->getValue(), 100);
    EXPECT_FLOAT_EQ(slider->getKnob()->getPosition().x, VolumeSlider::kLength);
    EXPECT_TRUE(slider->setValueAt({100 + 60, 210}));
    EXPECT_EQ(slider->getValue(), 20);
    EXPECT_FALSE(slider->setValueAt({100 + 60, 230})) << "the same value: no change";
    EXPECT_TRUE(slider->contains({101, 201}));
    EXPECT_FALSE(slider->contains({101, 200 + VolumeSlider::kReach + 1}));
}

}  // namespace
