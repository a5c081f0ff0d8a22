// What a shot hits: zones by kind and pose, the order over the battle's lists, the cover, kills on
// the n-th hit per gun, and the headshot streak's announcer.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "battle/rules/Guns.h"
#include "battle/rules/Hits.h"

using namespace battle;
using engine::Size;
using engine::Vec2;

namespace {

struct ZoneCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const ZoneCase& c) { return os << c.name; }
    int kind;
    Pose pose;
    Vec2 local;
    Zone zone;
};
class ZoneTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTest, HeadBeforeBodyInThePosesBoxes) {
    const ZoneCase& c = GetParam();
    EXPECT_EQ(zoneOf(c.kind, c.pose, c.local), c.zone);
}

constexpr Pose S = Pose::Standing, C = Pose::Crouching;
INSTANTIATE_TEST_SUITE_P(
    Hits, ZoneTest,
    testing::Values(
        // A point inside both boxes is a head hit.
        ZoneCase{"Kind1HeadInsideBody", 1, S, {60, 110}, Zone::Head},
        ZoneCase{"Kind1HeadCornerIsInside", 1, S, {51, 100}, Zone::Head},
        ZoneCase{"Kind1JustLeftOfHeadIsBody", 1, S, {50.9f, 110}, Zone::Body},
        ZoneCase{"Kind1AboveHeadMisses", 1, S, {60, 129.1f}, Zone::None},
        // The same point is the head of a standing soldier and the air above a crouching one.
        ZoneCase{"Kind2StandingHead", 2, S, {55, 120}, Zone::Head},
        ZoneCase{"Kind2CrouchingAboveHead", 2, C, {55, 120}, Zone::None},
        ZoneCase{"Kind2CrouchingHead", 2, C, {55, 80}, Zone::Head},
        ZoneCase{"Kind2StandingChestThere", 2, S, {55, 80}, Zone::Body},
        ZoneCase{"Kind3StandingHead", 3, S, {80, 120}, Zone::Head},
        ZoneCase{"Kind3LeftOfStandingBody", 3, S, {60, 50}, Zone::None},
        // The grenadier at its post is drawn crouching: its drawn head is a head in the crouching
        // boxes, only a body hit in the standing ones; the air above it a head in the standing ones.
        ZoneCase{"Kind4CrouchingDrawnHead", 4, C, {80, 80}, Zone::Head},
        ZoneCase{"Kind4StandingDrawnHeadIsBody", 4, S, {80, 80}, Zone::Body},
        ZoneCase{"Kind4CrouchingAirAbove", 4, C, {80, 130}, Zone::None},
        ZoneCase{"Kind4StandingAirAboveIsHead", 4, S, {80, 130}, Zone::Head},
        // The crouching head box at its edges: just inside its top edge a head, just above it nothing
        // (the body ends there too); just inside its lower edge a head, just below it the body.
        ZoneCase{"Kind4CrouchingHeadJustInsideTop", 4, C, {80, 98.9f}, Zone::Head},
        ZoneCase{"Kind4CrouchingJustAboveHeadMisses", 4, C, {80, 99.1f}, Zone::None},
        ZoneCase{"Kind4CrouchingHeadJustInsideBottom", 4, C, {80, 64.1f}, Zone::Head},
        ZoneCase{"Kind4CrouchingJustBelowHeadIsBody", 4, C, {80, 63.9f}, Zone::Body},
        // The red creature's head and body count the same; the green one has no box.
        ZoneCase{"RedHeadOnlyIsBody", 5, S, {116, 160}, Zone::Body},
        ZoneCase{"RedBodyIsBody", 5, C, {150, 50}, Zone::Body}, ZoneCase{"RedMiss", 5, S, {100, 50}, Zone::None},
        ZoneCase{"GreenNeverHit", 6, S, {150, 100}, Zone::None}, ZoneCase{"UnknownKind", 7, S, {60, 110}, Zone::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Focus, TheRedCreaturesBarShowsInItsLargerBoxAndTheGreenOneIsLeftAlone) {
    EXPECT_EQ(focusOf(5, S, {250, 200}), Focus::Show);  // outside both hit boxes
    EXPECT_EQ(focusOf(5, S, {120, 150}), Focus::Hide);  // in its head box, left of the focus box
    EXPECT_EQ(focusOf(6, S, {150, 100}), Focus::Leave);
    EXPECT_EQ(focusOf(1, S, {60, 110}), Focus::Show);
    EXPECT_EQ(focusOf(1, S, {60, 50}), Focus::Show);
    EXPECT_EQ(focusOf(1, S, {10, 50}), Focus::Hide);
    EXPECT_EQ(focusOf(4, C, {80, 130}), Focus::Hide);
}

// Body hits on a fresh enemy until it dies; returns the number of the killing hit.
int killingHit(int kind, int gun, int* score, bool* countedEveryHit, int* firstDamage) {
    int health = kEnemyHealth;
    *countedEveryHit = true;
    *firstDamage = 0;
    const Vec2 body = kind == 5 ? Vec2(150, 50) : Vec2(70, 40);
    for (int n = 1; n <= 20; ++n) {
        const EnemyHit hit = resolveEnemyHit({kind, true, true, health, body}, gun);
        EXPECT_TRUE(hit.took);
        EXPECT_EQ(hit.zone, Zone::Body);
        EXPECT_FALSE(hit.headshot);
        if (!hit.countsHit) *countedEveryHit = false;
        if (hit.kills) {
            EXPECT_EQ(hit.damage, 0);
            *score = hit.score;
            return n;
        }
        EXPECT_EQ(hit.score, 0);
        if (n == 1) *firstDamage = hit.damage;
        health -= hit.damage;
    }
    return -1;
}

struct KillCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const KillCase& c) { return os << c.name; }
    int kind;
    int gun;
    int killingHit;
    int score;
    bool countsHits;
    int firstDamage;  // what the first hit takes from a fresh enemy (99)
};
class KillTest : public testing::TestWithParam<KillCase> {};

TEST_P(KillTest, BodyHitsKillOnTheNthHit) {
    const KillCase& c = GetParam();
    int score = 0;
    bool counted = false;
    int firstDamage = 0;
    EXPECT_EQ(killingHit(c.kind, c.gun, &score, &counted, &firstDamage), c.killingHit);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(counted, c.countsHits);
    EXPECT_EQ(firstDamage, c.firstDamage);
}

INSTANTIATE_TEST_SUITE_P(Hits, KillTest,
                         testing::Values(KillCase{"SniperKillsOnSecond", 1, kSniper, 2, 250, true, 50},
                                         KillCase{"SniperTakesTheSecondKind50", 2, kSniper, 2, 250, true, 50},
                                         KillCase{"PistolKillsOnFifth", 2, kPistol, 5, 250, true, 20},
                                         KillCase{"AK47KillsOnFifth", 3, kAK47, 5, 250, true, 20},
                                         KillCase{"GatlingKillsOnFifth", 4, kGatling, 5, 250, true, 20},
                                         KillCase{"RedDiesOnTenthFromPistol", 5, kPistol, 10, 250, false, 10},
                                         KillCase{"RedDiesOnTenthFromSniper", 5, kSniper, 10, 250, false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyHit, AHeadHitKillsAtFullHealthForAnyGun) {
    for (int gun = kPistol; gun <= kGatling; ++gun) {
        const EnemyHit hit = resolveEnemyHit({1, true, true, 99, {60, 110}}, gun);
        EXPECT_TRUE(hit.kills && hit.headshot && hit.countsHit);
        EXPECT_EQ(hit.score, 400);
    }
}

TEST(EnemyHit, ASoldierOutOfCoverOnlyCanBeHitTheRedCreatureAlways) {
    EXPECT_FALSE(resolveEnemyHit({1, true, false, 99, {60, 110}}, kSniper).took);
    EXPECT_TRUE(resolveEnemyHit({5, true, false, 99, {150, 50}}, kSniper).took);
}

EnemyTarget soldier(int kind, Vec2 local, bool exposed = true) { return {kind, true, exposed, 99, local}; }
const Vec2 kHead{60, 110}, kBody{70, 40}, kAway{0, 300};

TEST(ResolveShot, TheNewestOfTwoOverlappingSoldiersTakesTheShot) {
    const std::vector<EnemyTarget> enemies{soldier(1, kHead), soldier(1, kBody)};
    const ShotResult r = resolveShot({}, 2, {300, 200}, enemies, kPistol);
    EXPECT_EQ(r.target, ShotTarget::Enemy);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.hit.zone, Zone::Body);
}

TEST(ResolveShot, ASoldierNotYetOutAndTheGreenCreatureLetTheShotThrough) {
    const std::vector<EnemyTarget> enemies{
        soldier(1, kHead), {6, true, true, 99, {150, 100}}, soldier(2, {55, 120}, false)};
    const ShotResult r = resolveShot({}, 2, {300, 200}, enemies, kPistol);
    EXPECT_EQ(r.index, 0);
    EXPECT_TRUE(r.hit.headshot);
}

TEST(ResolveShot, AMissOnTheNewestGoesOnToOlderEnemies) {
    const std::vector<EnemyTarget> enemies{soldier(3, {80, 120}), soldier(1, kAway)};
    EXPECT_EQ(resolveShot({}, 2, {300, 200}, enemies, kPistol).index, 0);
}

TEST(ResolveShot, AGrenadeInFlightTakesTheShotBeforeCoverAndEnemies) {
    const std::vector<GrenadeTarget> grenades{{{5, 5}, {30, 30}}, {{40, 40}, {30, 30}}, {{30, 0}, {30, 30}}};
    const std::vector<EnemyTarget> enemies{soldier(1, kHead)};
    const Vec2 inCover{750, 190};  // in level 1's first cover rectangle
    const ShotResult r = resolveShot(grenades, 1, inCover, enemies, kSniper);
    EXPECT_EQ(r.target, ShotTarget::Grenade);
    EXPECT_EQ(r.index, 2);  // the newest, on its right edge; the middle one is missed
}

TEST(ResolveShot, CoverStopsTheShotBeforeTheEnemyBehindIt) {
    const std::vector<GrenadeTarget> grenades{{{40, 40}, {30, 30}}};
    const std::vector<EnemyTarget> enemies{soldier(1, kHead)};
    const ShotResult r = resolveShot(grenades, 1, {750, 190}, enemies, kSniper);
    EXPECT_EQ(r.target, ShotTarget::Cover);
    EXPECT_EQ(r.index, -1);
}

TEST(ResolveShot, NothingUnderThePointHitsNothing) {
    const std::vector<EnemyTarget> enemies{soldier(1, kAway)};
    const ShotResult r = resolveShot({}, 2, {300, 200}, enemies, kPistol);
    EXPECT_EQ(r.target, ShotTarget::None);
    EXPECT_EQ(r.index, -1);
    EXPECT_FALSE(r.hit.took);
}

struct CoverCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const CoverCase& c) { return os << c.name; }
    int level;
    Vec2 point;
    bool stops;
};
class CoverTest : public testing::TestWithParam<CoverCase> {};
TEST_P(CoverTest, EachLevelHasItsBackdropsCover) {
    EXPECT_EQ(coverStopsShot(GetParam().level, GetParam().point), GetParam().stops);
}
INSTANTIATE_TEST_SUITE_P(Hits, CoverTest,
                         testing::Values(CoverCase{"Level1Crate", 1, {750, 190}, true},
                                         CoverCase{"Level1EdgeOfCrate", 1, {697.5f, 164}, true},
                                         CoverCase{"Level1OpenGround", 1, {300, 300}, false},
                                         CoverCase{"Level1HasNoWallAtLeft", 1, {50, 240}, false},
                                         CoverCase{"Level2CrateOfLevel1IsOpen", 2, {750, 190}, false},
                                         CoverCase{"Level2LeftWall", 2, {50, 240}, true},
                                         CoverCase{"Level2RightWall", 2, {1124, 10}, true},
                                         CoverCase{"Level2JustLeftOfRightWall", 2, {1123.9f, 10}, false},
                                         CoverCase{"Level11UsesBackdrop2", 11, {50, 240}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run of kills, 'H' a headshot kill and 'B' a body kill; the voice and picture of each.
std::vector<std::pair<std::string, std::string>> announce(const std::string& kills) {
    HeadshotStreak streak;
    std::vector<std::pair<std::string, std::string>> said;
    for (char k : kills) {
        const Announcement a = k == 'H' ? streak.headshotKill() : streak.bodyKill();
        said.emplace_back(a.voice ? a.voice : "", a.picture);
    }
    return said;
}

const std::string kFirst = "sound/Headshot_BL.mp3";
const std::string kLogo = "play/logoBaotou.png", kLogo2 = "play/logoBaotou2.png";

TEST(HeadshotStreak, ThreeInARowCountUp) {
    const auto said = announce("HHH");
    EXPECT_EQ(said[0], std::make_pair(kFirst, kLogo));
    EXPECT_EQ(said[1], std::make_pair(std::string("sound/MultiKill_2_BL.mp3"), kLogo2));
    EXPECT_EQ(said[2], std::make_pair(std::string("sound/MultiKill_3_BL.mp3"), kLogo2));
}

TEST(HeadshotStreak, ABodyKillInBetweenStartsAgain) {
    const auto said = announce("HHBH");
    EXPECT_EQ(said[2], std::make_pair(std::string(), std::string("play/logoDie.png")));
    EXPECT_EQ(said[3], std::make_pair(kFirst, kLogo));
}

TEST(HeadshotStreak, TheNinthIsAHeadshotWithTheStreakPictureAndTheTenthIsAFirst) {
    const auto said = announce("HHHHHHHHHHH");
    EXPECT_EQ(said[7], std::make_pair(std::string("sound/MultiKill_8_BL.mp3"), kLogo2));
    EXPECT_EQ(said[8], std::make_pair(kFirst, kLogo2));
    EXPECT_EQ(said[9], std::make_pair(kFirst, kLogo));
    EXPECT_EQ(said[10], std::make_pair(std::string("sound/MultiKill_2_BL.mp3"), kLogo2));
}

}  // namespace
