// The guns: which touches fire, the interval on the 64-bit clock, empty magazines, the lifted finger
// on a magazine at -1, the reload's length.

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>

#include "battle/rules/Guns.h"

using namespace battle;

namespace {

// One row of the interval table: a shot is accepted at last, then the clock is asked about a
// second one at now, both in milliseconds.
struct IntervalCase {
    const char* name;
    // GoogleTest prints a parameter through this operator when a case fails; without it the
    // message would show the struct as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const IntervalCase& c) { return os << c.name; }
    int gun;
    int64_t last;
    int64_t now;
    bool accepted;
};

class ShotIntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(ShotIntervalTest, AcceptsOnlyMoreThanTheGunsInterval) {
    const IntervalCase& c = GetParam();
    ShotClock clock;
    // accept() records the time without asking whether the shot was allowed, which lets a case set
    // up a last shot at will; accepts() in the next step only asks.
    clock.accept(c.last);
    EXPECT_EQ(clock.accepts(c.gun, c.now), c.accepted);
}

// 5 * 2^40 is 5,497,558,138,880 ms, while a 32-bit int ends at 2,147,483,647. The five has to be
// 64 bits wide before the shift, or the shift itself would overflow.
constexpr int64_t kLate = int64_t{5} << 40;  // far beyond what an int of milliseconds holds

// The wait has to be exceeded, not just reached: 1800 - 1000 = 800 is refused for the pistol, 801
// is accepted. The distance counts in both directions, so a clock set back does not lock the gun:
// 4199 is 801 before 5000 and fires, 4200 is only 800 before it and does not. Id 5 is no gun and
// stays refused after 100000 ms. The names become part of the test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Guns, ShotIntervalTest,
                         testing::Values(IntervalCase{"PistolAt800Refused", kPistol, 1000, 1800, false},
                                         IntervalCase{"PistolAt801Accepted", kPistol, 1000, 1801, true},
                                         IntervalCase{"AK47At300Refused", kAK47, 1000, 1300, false},
                                         IntervalCase{"AK47At301Accepted", kAK47, 1000, 1301, true},
                                         IntervalCase{"SniperAt800Refused", kSniper, 1000, 1800, false},
                                         IntervalCase{"SniperAt801Accepted", kSniper, 1000, 1801, true},
                                         IntervalCase{"GatlingAt100Refused", kGatling, 1000, 1100, false},
                                         IntervalCase{"GatlingAt101Accepted", kGatling, 1000, 1101, true},
                                         IntervalCase{"SameMomentRefused", kGatling, 1000, 1000, false},
                                         IntervalCase{"ClockBehindByMoreAccepted", kPistol, 5000, 4199, true},
                                         IntervalCase{"ClockBehindByLessRefused", kPistol, 5000, 4200, false},
                                         IntervalCase{"LateClockRefusedInside", kPistol, kLate, kLate + 800, false},
                                         IntervalCase{"LateClockAcceptedAfter", kPistol, kLate, kLate + 801, true},
                                         IntervalCase{"NoGunNeverFires", 5, 0, 100000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShotClock, FirstShotOfALevelIsNeverRefused) {
    ShotClock clock;
    EXPECT_TRUE(clock.accepts(kPistol, 0));
    // Had the question at 0 been recorded as a shot, the sniper would be refused here, only 300 ms
    // later; asking leaves the clock unchanged.
    EXPECT_TRUE(clock.accepts(kSniper, 300));
    clock.accept(300);
    clock.reset();
    // Only 1 ms after the shot at 300, so this passes only if reset() has forgotten that shot and
    // not merely moved it.
    EXPECT_TRUE(clock.accepts(kSniper, 301));
}

struct PhaseCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const PhaseCase& c) { return os << c.name; }
    int gun;
    TouchPhase phase;
    bool fires;
};
class TouchPhaseTest : public testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhaseTest, OnlyAutomaticGunsFireWhileTheFingerIsDown) {
    EXPECT_EQ(touchTriesToFire(GetParam().gun, GetParam().phase), GetParam().fires);
}

// The pistol and the sniper fire on the lift alone, so the player can aim with the finger down;
// the AK47 also tries on the touch and on each move, with the shot interval left to limit the
// rate. Id 0 is no gun and does not fire even on a lift.
INSTANTIATE_TEST_SUITE_P(Guns, TouchPhaseTest,
                         testing::Values(PhaseCase{"PistolDown", kPistol, TouchPhase::Began, false},
                                         PhaseCase{"PistolMove", kPistol, TouchPhase::Moved, false},
                                         PhaseCase{"PistolLift", kPistol, TouchPhase::Ended, true},
                                         PhaseCase{"SniperDown", kSniper, TouchPhase::Began, false},
                                         PhaseCase{"SniperMove", kSniper, TouchPhase::Moved, false},
                                         PhaseCase{"SniperLift", kSniper, TouchPhase::Ended, true},
                                         PhaseCase{"AK47Down", kAK47, TouchPhase::Began, true},
                                         PhaseCase{"AK47Move", kAK47, TouchPhase::Moved, true},
                                         PhaseCase{"AK47Lift", kAK47, TouchPhase::Ended, true},
                                         PhaseCase{"GatlingDown", kGatling, TouchPhase::Began, true},
                                         PhaseCase{"GatlingMove", kGatling, TouchPhase::Moved, true},
                                         PhaseCase{"NoGunLift", 0, TouchPhase::Ended, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fires a full magazine one interval and a millisecond apart; returns the shots that fired.
int emptyMagazine(int gun, int& bullets, ShotClock& clock, int64_t& now) {
    int fired = 0;
    for (;;) {
        // One millisecond over the interval means the clock has no reason to refuse, so the first
        // shot that does not fire must be due to the empty magazine.
        now += gunById(gun)->intervalMs + 1;
        const FireResult r = tryFire(gun, bullets, false, now, clock);
        // tryFire hands the new count back in its result; without this line the magazine would
        // stay full and the loop would not end.
        bullets = r.bulletNum;
        if (r.outcome != FireOutcome::Fired) {
            // A shot that was ignored would end the loop too, so the outcome is checked to be the
            // empty magazine.
            EXPECT_EQ(r.outcome, FireOutcome::EmptyReload);
            return fired;
        }
        ++fired;
    }
}

TEST(TryFire, AMagazineEmptiesOnItsLastRoundAndTheNextShotOnlyStartsAReload) {
    const struct {
        int gun;
        int rounds;
    } cases[] = {{kPistol, 7}, {kAK47, 30}, {kSniper, 10}, {kGatling, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        ShotClock clock;
        int64_t now = 10000;
        // The start comes from the gun table but the expected rounds are written out above, so a
        // changed magazine size in the table fails here.
        int bullets = gunById(c.gun)->magazine;
        EXPECT_EQ(emptyMagazine(c.gun, bullets, clock, now), c.rounds);
        EXPECT_EQ(bullets, -1);
        // The empty shot spent nothing and was not an accepted shot: the clock still holds the last.
        EXPECT_EQ(clock.lastShotTime(), now - gunById(c.gun)->intervalMs - 1);
    }
}

TEST(TryFire, ARefusedShotSpendsNothingAndLeavesTheClock) {
    ShotClock clock;
    ASSERT_EQ(tryFire(kPistol, 7, false, 1000, clock).outcome, FireOutcome::Fired);
    // 500 ms after the shot at 1000 is inside the pistol's 800 ms, so the six rounds must come
    // back untouched.
    const FireResult early = tryFire(kPistol, 6, false, 1500, clock);
    EXPECT_EQ(early.outcome, FireOutcome::Ignored);
    EXPECT_EQ(early.bulletNum, 6);
    // Measured from the accepted shot at 1000, not from the refused one at 1500.
    EXPECT_EQ(tryFire(kPistol, 6, false, 1801, clock).outcome, FireOutcome::Fired);
}

TEST(TryFire, NothingFiresDuringAReload) {
    ShotClock clock;
    const FireResult r = tryFire(kGatling, 50, true, 1000, clock);
    EXPECT_EQ(r.outcome, FireOutcome::Ignored);
    EXPECT_EQ(r.bulletNum, 50);
    // The last shot time reads as false while no shot has been accepted, so a try during a reload
    // has left no trace.
    EXPECT_FALSE(clock.lastShotTime());
}

TEST(TryFire, AnEmptyGunStaysAtMinusOne) {
    ShotClock clock;
    EXPECT_EQ(tryFire(kAK47, 0, false, 1000, clock).bulletNum, -1);
    // The count stops at -1 instead of falling further with each try; reloadsAfterShotAnimation
    // and liftAction both treat -1 as a value of its own.
    EXPECT_EQ(tryFire(kAK47, -1, false, 2000, clock).bulletNum, -1);
    EXPECT_EQ(tryFire(kAK47, -1, false, 3000, clock).outcome, FireOutcome::EmptyReload);
}

// The two empty states differ: at 0 the lift still goes through tryFire, which turns the count to
// -1 and asks for the reload; at -1 the lift asks for the reload directly.
TEST(LiftAction, AMagazineAtMinusOneIsReloadedByTheNextLiftedFinger) {
    // A grenade cancelled the reload of an empty pistol: the finger no longer does nothing.
    EXPECT_EQ(liftAction(-1), LiftAction::StartReload);
    EXPECT_EQ(liftAction(0), LiftAction::TryFire);  // the shot itself starts the reload
    EXPECT_EQ(liftAction(7), LiftAction::TryFire);
}

TEST(Reload, TheLastRoundsAnimationStartsIt) {
    // The argument is the count left after the shot: 0 means the last round has just gone, and the
    // reload follows without another touch.
    EXPECT_TRUE(reloadsAfterShotAnimation(0));
    EXPECT_FALSE(reloadsAfterShotAnimation(1));
    EXPECT_FALSE(reloadsAfterShotAnimation(-1));  // that shot started its reload already
}

TEST(GunAnimation, EachStartsOnItsGunsIdleFrame) {
    // Relies on the gun ids running without a gap from kPistol to kGatling.
    for (int gun = kPistol; gun <= kGatling; ++gun) {
        SCOPED_TRACE(gun);
        const GunAnimation a = gunAnimation(gun);
        // Must be an ASSERT: front() on an empty list is undefined, so the test has to stop here.
        ASSERT_FALSE(a.gunFrames.empty());
        EXPECT_EQ(a.gunFrames.front(), gunById(gun)->idleFrame);
        EXPECT_FALSE(a.flashFrames.empty());
        EXPECT_EQ(a.jitter, gun == kGatling);
    }
    EXPECT_TRUE(gunAnimation(5).gunFrames.empty());
}

}  // namespace
