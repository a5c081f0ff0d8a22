// The soldiers' tables hang together: every listed entry has its frames and leads to a burst the
// kind can fire; cycles and damage; the pose after a grenadier's walk; throws and their retries.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "battle/rules/Soldiers.h"

using namespace battle;

namespace {

// Walks the soldiers' tables the way a soldier lives through them: an entry move, the step that
// follows it, perhaps a grenade throw, then bursts of fire. The first test sweeps every
// battlefield, opening and kind and follows that chain to a burst that must exist. The later tests
// pin single entries, timings, sounds, flashes and throws. The tables refer to each other by kind,
// move and pose, so a change in one can break the chain in another.
constexpr int kOpenings[] = {0, 13, 12, 11};  // openings of battlefields 1 to 3

// The step a soldier takes after its entry move.
SoldierStep firstStep(int kind, EntryMove move) {
    // After a walk the kind alone decides the next step. For other moves the pose at the end of
    // the entry picks between the crouching and the standing routine.
    if (move == EntryMove::Walk) return afterWalk(kind);
    return entryEndsCrouching(kind, move) ? afterCrouchRoutine(kind) : afterStandRoutine(kind);
}

// Follows each listed entry to its first burst. Combinations without an entry are skipped, so the
// count at the end is what catches a table that lost rows.
TEST(EntryTable, EveryListedEntryHasItsFramesAndLeadsToABurstTheKindFires) {
    int listed = 0;
    for (int field = 1; field <= 3; ++field) {
        // Openings and battlefields are numbered from 1; the 0 at the front of the array only
        // keeps the indices equal to the battlefield numbers.
        for (int opening = 1; opening <= kOpenings[field]; ++opening) {
            for (int kind = 1; kind <= 4; ++kind) {
                const Entry e = entryMove(field, opening, kind);
                if (e.move == EntryMove::None) continue;
                ++listed;
                SCOPED_TRACE(testing::Message()
                             << "battlefield " << field << " opening " << opening << " kind " << kind);
                const EntryAnimation a = entryAnimation(kind, e.move);
                // A soldier who stays put may have no pictures; any other move needs a frame list
                // or at least a first frame.
                if (e.move != EntryMove::Stay) {
                    EXPECT_FALSE(a.frames.empty() && a.firstFrame.empty());
                }
                // One pass of the walking frames must fit into the time the move takes. The small
                // allowance absorbs float rounding in the product.
                if (e.move == EntryMove::Walk) {
                    EXPECT_LE(a.frames.size() * a.frameSeconds, a.moveSeconds + 1e-5f);
                }
                SoldierStep step = firstStep(kind, e.move);
                Pose pose = poseAfterEntry(kind, e.move);
                // A throw comes before the firing step, so the step is replaced by the one after
                // the throw. Only one throw is followed: any result other than FireStanding is
                // then treated as crouching fire.
                if (step == SoldierStep::ThrowGrenade) {
                    EXPECT_FALSE(throwFrames(kind).empty());
                    step = afterThrow(kind);
                }
                const Pose firing = step == SoldierStep::FireStanding ? Pose::Standing : Pose::Crouching;
                EXPECT_TRUE(burst(kind, firing).has_value());
                // The pose the boxes use is the pose the soldier fires in.
                EXPECT_EQ(pose, firing);
            }
        }
    }
    // A row added to or removed from the entry table changes this sum.
    EXPECT_EQ(listed, 87);  // 28, 32 and 27 entries on the three battlefields
}

// Covers both gaps inside the valid ranges and numbers just past them: opening 14 where
// battlefield 1 has 13, opening 12 where battlefield 3 has 11, and kinds 0 and 5 around 1 to 4.
// All must give None, so a caller can test the move alone.
TEST(EntryTable, UnlistedOpeningsBattlefieldsAndKindsStartNoScript) {
    EXPECT_EQ(entryMove(1, 3, 1).move, EntryMove::None);  // only kind 2 advances there
    EXPECT_EQ(entryMove(2, 4, 4).move, EntryMove::None);
    EXPECT_EQ(entryMove(1, 14, 2).move, EntryMove::None);
    EXPECT_EQ(entryMove(3, 12, 2).move, EntryMove::None);
    EXPECT_EQ(entryMove(4, 1, 1).move, EntryMove::None);
    EXPECT_EQ(entryMove(1, 1, 5).move, EntryMove::None);
    EXPECT_EQ(entryMove(1, 1, 0).move, EntryMove::None);
}

TEST(EntryTable, AJumperCannotBeHitDuringIts064SecondJumpAndThePoseAfterIt) {
    const Entry e = entryMove(1, 11, 2);
    ASSERT_EQ(e.move, EntryMove::Jump);
    EXPECT_EQ(e.target, engine::Vec2(627, 254.5f));
    // Exposure depends on the move alone, not on the kind or the opening.
    EXPECT_FALSE(exposedDuringEntry(e.move));
    const EntryAnimation a = entryAnimation(2, e.move);
    EXPECT_FLOAT_EQ(a.frames.size() * a.frameSeconds, 0.64f);
    EXPECT_EQ(a.firstFrame, "p1_zhan_tiao1.png");
    EXPECT_EQ(a.holdFrame, "p1_zhan_kaiqiang1.png");
    EXPECT_FLOAT_EQ(a.holdSeconds, 0.1f);
}

TEST(EntryTable, WalkersStayAndCrouchersAreHittableFromTheStart) {
    EXPECT_TRUE(exposedDuringEntry(entryMove(1, 8, 1).move));
    EXPECT_TRUE(exposedDuringEntry(entryMove(1, 1, 1).move));
    EXPECT_TRUE(exposedDuringEntry(entryMove(2, 5, 4).move));
    EXPECT_FALSE(exposedDuringEntry(entryMove(1, 1, 2).move));  // rise
    EXPECT_FALSE(exposedDuringEntry(entryMove(1, 3, 2).move));  // advance
}

// The pose during a walk and the pose after it are separate answers. Kind 4 walks standing, then
// throws, then fires crouching, so the hit boxes must change when the walk ends.
TEST(EntryTable, AWalkingGrenadierEndsCrouchingARiflemanStanding) {
    ASSERT_EQ(entryMove(2, 12, 4).move, EntryMove::Walk);
    EXPECT_EQ(entryPose(EntryMove::Walk), Pose::Standing);  // hittable standing while it walks
    EXPECT_EQ(poseAfterEntry(4, EntryMove::Walk), Pose::Crouching);
    EXPECT_EQ(poseAfterEntry(2, EntryMove::Walk), Pose::Standing);
    EXPECT_EQ(afterWalk(4), SoldierStep::ThrowGrenade);
    EXPECT_EQ(afterWalk(1), SoldierStep::FireStanding);
}

// One row gives the whole time from one burst to the next and the damage a burst does, for a kind
// in a pose it can fire in.
struct CycleCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const CycleCase& c) { return os << c.name; }
    int kind;
    Pose pose;
    float seconds;
    int damage;
};
class CycleTest : public testing::TestWithParam<CycleCase> {};
// The cycle adds burst, reload and wait. For kind 1 the total is 4.12 seconds, of which the burst
// takes 1.44, leaving 2.68 before the next one. The damage is held both in the burst and by kind,
// and the two must agree; for kind 2 it is 8 in either pose.
TEST_P(CycleTest, OneBurstReloadAndWait) {
    const CycleCase& c = GetParam();
    const auto b = burst(c.kind, c.pose);
    ASSERT_TRUE(b);
    EXPECT_NEAR(cycleSeconds(*b), c.seconds, 1e-5);
    EXPECT_EQ(b->damage, c.damage);
    EXPECT_EQ(burstDamage(c.kind), c.damage);
}
INSTANTIATE_TEST_SUITE_P(Soldiers, CycleTest,
                         testing::Values(CycleCase{"Kind1", 1, Pose::Standing, 4.12f, 4},
                                         CycleCase{"Kind2Standing", 2, Pose::Standing, 4.0f, 8},
                                         CycleCase{"Kind2Crouching", 2, Pose::Crouching, 3.64f, 8},
                                         CycleCase{"Kind3", 3, Pose::Standing, 4.12f, 4},
                                         CycleCase{"Kind4", 4, Pose::Crouching, 4.84f, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Burst, TheFirstDamageComesAtTheEndOfTheFirstBurst) {
    EXPECT_NEAR(burstSeconds(*burst(1, Pose::Standing)), 1.44f, 1e-5);
    // An empty result means the kind has no burst in that pose: 1 and 3 fire only standing, 4 only
    // crouching, and 5 is no soldier kind here.
    EXPECT_FALSE(burst(1, Pose::Crouching));
    EXPECT_FALSE(burst(3, Pose::Crouching));
    EXPECT_FALSE(burst(4, Pose::Standing));
    EXPECT_FALSE(burst(5, Pose::Standing));
}

// The draw from 0 to 1 is split into five equal parts, each including its upper end: 0.2 still
// gives the first sound and 0.2001 the second. A draw of 0 also falls to the first.
TEST(Burst, TheSoundIsOneOfFive) {
    EXPECT_EQ(burstSound(0), "sound/direnShoot_1.mp3");
    EXPECT_EQ(burstSound(0.2), "sound/direnShoot_1.mp3");
    EXPECT_EQ(burstSound(0.2001), "sound/direnShoot_2.mp3");
    EXPECT_EQ(burstSound(0.99999), "sound/direnShoot_5.mp3");
}

// The flash point hangs on the opening and its frames on kind and pose. Openings 0 and 14 lie just
// outside battlefield 1's range and give nothing, so callers must check the result before using
// it.
TEST(MuzzleFlash, OnlyOnBattlefield1AtItsOpenings) {
    ASSERT_TRUE(muzzleFlash(1, 1));
    EXPECT_FLOAT_EQ(muzzleFlash(1, 1)->scale, 1);
    ASSERT_TRUE(muzzleFlash(1, 13));
    EXPECT_EQ(muzzleFlash(1, 13)->point, engine::Vec2(860.5f, 405));
    EXPECT_FALSE(muzzleFlash(1, 14));
    EXPECT_FALSE(muzzleFlash(1, 0));
    EXPECT_FALSE(muzzleFlash(2, 1));
    EXPECT_FALSE(muzzleFlash(3, 1));
    EXPECT_EQ(muzzleFlashFrames(2, Pose::Standing).front(), "p1_zhan_qianghuo.png");
    EXPECT_EQ(muzzleFlashFrames(2, Pose::Standing).back(), "p1_zhan_qianghuo6.png");
    EXPECT_EQ(muzzleFlashFrames(4, Pose::Crouching).size(), 5u);
}

// The last throwing frame equals the last reload frame, so the picture does not change when the
// thrower goes over to firing. The release must come before the frames run out, or the throw would
// be over with the grenade still in hand.
TEST(GrenadeThrow, EndsOnTheFrameTheThrowerFiresFromAndReleasesDuringIt) {
    const struct {
        int kind;
        Pose pose;
    } throwers[] = {{3, Pose::Standing}, {4, Pose::Crouching}};
    for (const auto& t : throwers) {
        SCOPED_TRACE(t.kind);
        const auto frames = throwFrames(t.kind);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back(), burst(t.kind, t.pose)->reloadFrames.back());
        EXPECT_LT(kThrowReleaseSeconds, frames.size() * kThrowFrameSeconds);
        EXPECT_EQ(afterThrow(t.kind) == SoldierStep::FireStanding, t.pose == Pose::Standing);
    }
    EXPECT_TRUE(throwFrames(1).empty());
    EXPECT_TRUE(throwFrames(2).empty());
}

// The argument counts grenades already thrown or being thrown; anything above 0 holds the next one
// back.
TEST(GrenadeThrow, WaitsWhileAnyGrenadeIsInTheAirOrBeingThrown) {
    EXPECT_TRUE(mayThrowGrenade(0));
    EXPECT_FALSE(mayThrowGrenade(1));
    EXPECT_FALSE(mayThrowGrenade(2));
    EXPECT_FLOAT_EQ(kThrowRetrySeconds, 2);
}

}  // namespace
