/*
 * Builds the two creatures' frame series and leap paths and works out when their strikes land. The
 * strike times are summed from the animations and the green leap's steps returned here, so
 * changing a frame count or duration there moves the strikes too. Nothing keeps state between
 * calls.
 */
#include "battle/rules/Creatures.h"

#include "battle/rules/Frames.h"

namespace battle {

using engine::Vec2;

FrameAnimation redLeapAnimation() { return {numberedFrames("hongshenghuaren_danmianzhua%d.png", 1, 13), 1.1f / 13, 2}; }
FrameAnimation redBreathAnimation() { return {numberedFrames("hongshenghuaren_huxi%d.png", 1, 6), 0.1f, 2}; }
FrameAnimation redClawAnimation() { return {numberedFrames("hongshenghuaren_shuamgmianzhua%d.png", 1, 7), 0.1f, 2}; }

std::array<LeapStep, 4> redLeap(float x0, float contentWidth, int viewPos, int redCount) {
    float targetX = contentWidth / 2 + 200;
    if (viewPos == 2) targetX += 200;
    if (viewPos == 3) targetX += 400;
    // Each red already listed shifts the landing 150 to the right, up to four; from five on there
    // is no shift. Width 400, view 2 and one red give 200 + 200 + 200 + 150 = 750.
    if (redCount < 5) targetX += 150 * redCount;
    const float d = (targetX - x0) / 4;
    // Moves and waits add up to 2.2 s, the length of redLeapAnimation, which redStrikeSeconds
    // counts in their place.
    return {{
        {Vec2(x0 + d, 450), 0.38f, 0.3f, 0.15f},
        {Vec2(x0 + 2 * d, 291), 0.44f, 0.3f, 0.7f},
        {Vec2(x0 + 3 * d, 368), 0.56f, 0.3f, 0.15f},
        {Vec2(targetX, 150), 1.0f, 0.3f, 0},
    }};
}

float redStrikeSeconds(int n) {
    const float breath = redBreathAnimation().seconds(), claw = redClawAnimation().seconds();
    // For n = 1 this is 2.2 + 1.2 + 0.7 = 4.1 s; n = 2 adds 2.6 and gives 6.7 s.
    return redLeapAnimation().seconds() + breath + kRedStrikeIntoClawSeconds + (n - 1) * (claw + breath);
}

RedHands redHands(double r1, double r2, double r3, double r4) {
    return {Vec2(100 + 100 * r1, 80 + 200 * r2), Vec2(500 + 100 * r3, 80 + 200 * r4)};
}

FrameAnimation greenRoarAnimation() {
    return {numberedFrames("lvshenghuaren_daoxia%d.png", {2, 3, 4, 5, 6, 7, 6, 5, 4, 3}), 0.15f, 2};
}
FrameAnimation greenRiseAnimation() { return {numberedFrames("lvshenghuaren_daoxia%d.png", {2, 3, 4}), 0.15f, 1}; }
FrameAnimation greenSlamAnimation() { return {numberedFrames("lvshenghuaren_danmianzha%d.png", 1, 15), 0.1f, 1}; }

// Its 15 frames span the slam's 1.5 s, lit from 0.3 to 0.6 s and from 1.0 to 1.3 s.
FrameAnimation slamFlashAnimation() {
    const std::string off = kSlamFlashFrame;
    std::vector<std::string> frames{off, off, off};
    for (auto& f : numberedFrames("lvshenghuaren_danmianzhaguang%d.png", 1, 3)) frames.push_back(f);
    for (int i = 0; i < 4; ++i) frames.push_back(off);
    for (auto& f : numberedFrames("lvshenghuaren_danmianzhaguang%d.png", 4, 6)) frames.push_back(f);
    frames.push_back(off);
    frames.push_back(off);
    return {frames, 0.1f, 1};
}

std::array<LeapStep, 2> greenLeap() {
    return {{
        {Vec2(577, 546), 0.804f, 0.5f, 0.13f},
        {Vec2(598, 209), 1.34f, 0.2f, 0},
    }};
}

float greenStrikeSeconds(int n) {
    float leap = 0;
    for (const LeapStep& step : greenLeap()) leap += step.moveSeconds + step.waitSeconds;
    const float roar = greenRoarAnimation().seconds(), slam = greenSlamAnimation().seconds();
    // For n = 1 this is 3 + 0.83 + 1.5 + 1.5 = 6.83 s; each later strike follows 4.5 s after.
    return roar + leap + slam + slam + (n - 1) * (slam + roar);
}

}  // namespace battle
