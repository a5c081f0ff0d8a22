// Flinch, blood and death by kind and pose.

#include <gtest/gtest.h>

#include "battle/rules/EnemyWounds.h"

using namespace battle;

namespace {

TEST(Death, TheGrenadierFallsInItsCrouchingFramesEvenWhenStanding) {
    EXPECT_EQ(deathAnimation(4, Pose::Standing).frames, deathAnimation(4, Pose::Crouching).frames);
    EXPECT_EQ(deathAnimation(4, Pose::Standing).frames.front(), "p4_dun_daoxia1.png");
    // Kind 2 is the contrast: its two poses have separate death frames, so sharing them is
    // peculiar to the case of kind 4.
    EXPECT_NE(deathAnimation(2, Pose::Standing).frames, deathAnimation(2, Pose::Crouching).frames);
    EXPECT_FLOAT_EQ(deathAnimation(5, Pose::Standing).seconds(), 1.5f);
    // A kind without a death animation gives an empty frame list, so a caller has to check before
    // taking the first frame.
    EXPECT_TRUE(deathAnimation(7, Pose::Standing).frames.empty());
}

TEST(Death, SoundsByKindWithEveryVariantReachable) {
    EXPECT_EQ(deathSound(1, 0), "sound/siwang1.mp3");
    EXPECT_EQ(deathSound(2, 0.9999), "sound/siwang4.mp3");
    // For kind 4 the third variant gives way to the fourth between 0.7518 and 0.7519, not at an
    // even 0.75.
    EXPECT_EQ(deathSound(4, 0.7519), "sound/siwang4.mp3");
    EXPECT_EQ(deathSound(4, 0.7518), "sound/siwang3.mp3");
    EXPECT_EQ(deathSound(3, 0), "sound/women_die1.mp3");
    EXPECT_EQ(deathSound(3, 0.9999), "sound/women_die3.mp3");
    EXPECT_EQ(deathSound(5, 0.5), "sound/shenghuaren_die.mp3");
    EXPECT_EQ(deathSound(6, 0.5), "sound/shenghuaren_die.mp3");
    // No sound is an empty string, not a fallback voice.
    EXPECT_EQ(deathSound(0, 0.5), "");
}

TEST(Flinch, ByKindAndPose) {
    // The number in the file name is not the kind: kind 1 uses a p2 picture.
    EXPECT_EQ(flinchFrame(1, Pose::Crouching), "p2_dun_zhongqiang.png");
    EXPECT_EQ(flinchFrame(3, Pose::Crouching), "p3_zhan_zhongqiang.png");
    EXPECT_EQ(flinchFrame(4, Pose::Crouching), "p4_dun_zhongqiang.png");
    EXPECT_EQ(flinchFrame(5, Pose::Standing), "");
}

TEST(Blood, HeadAboveBodyInBothPoses) {
    for (Pose pose : {Pose::Standing, Pose::Crouching})
        EXPECT_GT(bloodOffset(Zone::Head, pose).y, bloodOffset(Zone::Body, pose).y);
    // Halves are exact in a float, so plain equality works here.
    EXPECT_EQ(bloodOffset(Zone::Body, Pose::Crouching), engine::Vec2(91.5f, 58.5f));
}

}  // namespace
