// The map screen: tile contents and effects, the tap rules (a tap begins and ends in the same tile;
// locked tiles show the locked message), and the raising of stored scores.

#include <iterator>

#include "ScreenFixture.h"
#include "app/Res.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "screens/AlertLayer.h"
#include "screens/MapLayer.h"

using engine::Vec2;

namespace {

constexpr const char* kClick = "sound/button.mp3";
// One point per tile, by tile index. The first two lie clear of the strip where tiles 0 and 1
// overlap, so each press can belong to one tile only; kOutside lies on none of the three.
const Vec2 kTileCentres[3] = {{153, 197}, {408, 294}, {659, 222}};
const Vec2 kOutside{400, 20};

class MapLayerTest : public ScreenTest {
protected:
    // Brings the screen in as the tests need it: shown, told that it has arrived, and advanced by
    // one frame, which the timing test counts as frame 1. Sounds are cleared last, so later counts
    // hold only what the test itself causes. Stored scores, locks and held records must be set
    // before this call, because the screen takes them up while it enters.
    MapLayer* enter() {
        MapLayer* screen = show(MapLayer::create(), BaseUILayer::kMapTag);
        screen->leftInScreen();
        step();
        clearSounds();
        return screen;
    }
};

TEST_F(MapLayerTest, FreshInstallShowsTheFirstMapOpenAndBobbing) {
    MapLayer* screen = enter();
    MapItem* first = screen->getMapItem(0);
    EXPECT_FALSE(first->getLockSprite()->isVisible());
    EXPECT_TRUE(first->getScoreLabel()->isVisible());
    EXPECT_TRUE(first->getScoreCaption()->isVisible());
    EXPECT_EQ(first->getScoreLabel()->getString(), "0");
    EXPECT_EQ(first->getScoreLabel()->getPosition(), Vec2(127, 28));
    for (int i : {1, 2}) {
        MapItem* tile = screen->getMapItem(i);
        EXPECT_TRUE(tile->isVisible());
        EXPECT_TRUE(tile->getLockSprite()->isVisible()) << i;
        EXPECT_FALSE(tile->getScoreLabel()->isVisible()) << i;
        EXPECT_FALSE(tile->getScoreCaption()->isVisible()) << i;
    }
    EXPECT_TRUE(screen->getMapItem(0)->isFloatEffect());
    EXPECT_FALSE(screen->getMapItem(1)->isFloatEffect());
    EXPECT_FALSE(screen->getMapItem(2)->isFloatEffect());

    // The pulses start 0, 1.1 and 2 s after entering; only the bobbing tile moves its picture.
    step(30);
    // This is frame 31, about half a second in, so the second tile's pulse, due after 1.1 s, must
    // still be missing. The next 100 frames go past the 2 s start of the last one.
    EXPECT_NE(first->getGlowSprite()->getActionByTag(MapItem::kPulseTag), nullptr);
    EXPECT_NE(first->getMapImage()->getActionByTag(MapItem::kFloatTag), nullptr);
    EXPECT_EQ(screen->getMapItem(1)->getGlowSprite()->getActionByTag(MapItem::kPulseTag), nullptr);
    step(100);
    for (int i : {1, 2}) {
        EXPECT_NE(screen->getMapItem(i)->getGlowSprite()->getActionByTag(MapItem::kPulseTag), nullptr) << i;
        EXPECT_EQ(screen->getMapItem(i)->getMapImage()->getActionByTag(MapItem::kFloatTag), nullptr) << i;
    }
}

// Frames counted from the one the screen comes in on (frame 1). The first tile's highlight fades to 0
// and back in 0.8 s each way; its picture rises 10 points in 0.8 s, starting slowly (sine-in), and
// drops back in 0.8 s at an even pace. The other tiles' pulses start 1.1 and 2 s in.
TEST_F(MapLayerTest, ThePulseAndTheBobFollowTheirTimings) {
    // At 60 frames a second one 0.8 s leg takes 48 frames. Frame 2 is 1/48 into the fade, giving
    // 255 * 47/48, or 250, and frame 49 ends it at 0. On the way back frame 65 is 16/48 along:
    // opacity 85, and the picture has dropped 3.333 from 233 to 229.667. Frame 46 of the rise
    // gives 223 + 10 * (1 - cos(45/48 * 90 degrees)), or 232.020.
    MapLayer* screen = enter();
    struct Sample {
        int frame;
        int glowOpacity;
        float pictureY;
    };
    // Must stay in ascending frame order: the loop below looks only at the next unused entry, so
    // one out of order would block all that follow it.
    const Sample samples[] = {
        {2, 250, 223.005f}, {46, 16, 232.020f}, {48, 5, 232.673f}, {49, 0, 233.0f},      // up
        {50, 5, 232.792f},  {65, 85, 229.667f}, {97, 255, 223.0f}, {98, 250, 223.005f},  // down, up again
    };
    struct PulseStart {
        int tile;
        int frame;  // the first frame with the pulse running
    };
    // 1.1 s and 2 s at 60 frames a second are frames 66 and 120. The loop runs one frame beyond
    // the later start and also checks that neither pulse runs early.
    const PulseStart starts[] = {{1, 66}, {2, 120}};
    auto pulsing = [screen](int tile) {
        return screen->getMapItem(tile)->getGlowSprite()->getActionByTag(MapItem::kPulseTag) != nullptr;
    };
    MapItem* first = screen->getMapItem(0);
    size_t next = 0;
    for (int frame = 2; frame <= 121; ++frame) {
        step();
        if (next < std::size(samples) && samples[next].frame == frame) {
            EXPECT_EQ(first->getGlowSprite()->getOpacity(), samples[next].glowOpacity) << "frame " << frame;
            EXPECT_NEAR(first->getMapImage()->getPositionY(), samples[next].pictureY, 0.01f) << "frame " << frame;
            EXPECT_FLOAT_EQ(first->getMapImage()->getPositionX(), 135.0f) << "frame " << frame;
            ++next;
        }
        for (const PulseStart& start : starts)
            EXPECT_EQ(pulsing(start.tile), frame >= start.frame) << "tile " << start.tile << " frame " << frame;
    }
    // Proves that every sample was compared; without it a skipped entry would go unnoticed.
    EXPECT_EQ(next, std::size(samples));
}

TEST_F(MapLayerTest, TheMostAdvancedOpenMapBobsAndShowsItsLevelTotal) {
    // Opening the second map moves the bobbing from the first tile to it, though both are open.
    // Levels 1 and 7 count towards the first map, 100 + 25 = 125, while level 8 already belongs to
    // the second.
    store().setBoolForKey("map_1_locked", false);
    store().setIntegerForKey("task_8_score", 640);
    store().setIntegerForKey("task_1_score", 100);
    store().setIntegerForKey("task_7_score", 25);
    MapLayer* screen = enter();
    EXPECT_FALSE(screen->getMapItem(0)->isFloatEffect());
    EXPECT_TRUE(screen->getMapItem(1)->isFloatEffect());
    EXPECT_EQ(screen->getMapItem(0)->getScoreLabel()->getString(), "125");
    EXPECT_EQ(screen->getMapItem(1)->getScoreLabel()->getString(), "640");
    EXPECT_TRUE(screen->getMapItem(2)->getLockSprite()->isVisible());
}

TEST_F(MapLayerTest, EnteringRaisesStoredScoresToTheBattleLayersButNeverLowersThem) {
    store().setIntegerForKey("task_1_score", 100);
    store().setIntegerForKey("task_2_score", 500);
    // Level 1 holds 300 against a stored 100 and is raised; level 2 holds 200 against a stored 500
    // and keeps the 500. The tile then shows 300 + 500 = 800.
    holdRecord(1, 300, 0, 0, 0, 0);
    holdRecord(2, 200, 0, 0, 0, 0);
    MapLayer* screen = enter();
    EXPECT_EQ(screen->getMapItem(0)->getScoreLabel()->getString(), "800");
    EXPECT_EQ(store().getIntegerForKey("task_1_score"), 300);
    EXPECT_EQ(store().getIntegerForKey("task_2_score"), 500);
    // The raised score has already been saved on entry, with no write left pending.
    EXPECT_FALSE(store().isDirty());
}

TEST_F(MapLayerTest, AHandEditedHugeScoreCapsTheTotalInsteadOfTurningItNegative) {
    // The sum would be 2147488000, which is 4353 more than a 32-bit int can hold, so the label
    // stops at the largest int.
    store().setIntegerForKey("task_1_score", 2147483000);
    store().setIntegerForKey("task_2_score", 5000);
    MapLayer* screen = enter();
    EXPECT_EQ(screen->getMapItem(0)->getScoreLabel()->getString(), "2147483647");
}

struct TapCase {
    const char* name;
    Vec2 begin;
    Vec2 end;
    // Click sounds expected for the whole tap: 2 for an open tile, 1 for a locked one and 0 when
    // the tap does not count.
    size_t clicks;
    int code;  // -1: no event
    bool alert;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class MapTapTest : public MapLayerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MapTapTest, TapRules) {
    const TapCase& c = GetParam();
    MapLayer* screen = enter();
    touchBegin(c.begin);
    touchEnd(c.end);
    EXPECT_EQ(soundCount(kClick), c.clicks);
    // Equal totals mean that no effect other than the click was played.
    EXPECT_EQ(effectCount(), c.clicks) << "the alert sound is silent";
    if (c.code < 0) {
        EXPECT_TRUE(listener.events.empty());
    } else {
        ASSERT_EQ(listener.events.size(), 1u);
        EXPECT_EQ(listener.events[0].sender, screen);
        EXPECT_EQ(listener.events[0].type, BaseUILayer::kMapTag);
        EXPECT_EQ(listener.events[0].code, c.code);
        auto* map = static_cast<GameMap*>(listener.events[0].data);
        ASSERT_NE(map, nullptr);
        // A tile's code is its map's type plus one, which leaves 0 to the back button.
        EXPECT_EQ(map->getType(), c.code - 1);
    }
    AlertLayer* alert = alertOn(screen);
    ASSERT_EQ(alert != nullptr, c.alert);
    if (alert) {
        EXPECT_EQ(alert->getMessageLabel()->getString(), "该地图还未解锁, 请先通过前一张地图!");
        EXPECT_NE(alert->getPositiveItem(), nullptr);
        EXPECT_EQ(alert->getNegativeItem(), nullptr);
    }
    // Whatever the outcome, the release must undo the press: no tile stays shrunk and none stays
    // recorded as pressed, even when the finger ends elsewhere.
    for (int i = 0; i < MapLayer::kTileCount; ++i) EXPECT_FLOAT_EQ(screen->getMapItem(i)->getScale(), 1.0f);
    EXPECT_EQ(screen->getPressedIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, MapTapTest,
    ::testing::Values(TapCase{"OpenMap", kTileCentres[0], kTileCentres[0], 2, MapLayer::kMapTile0, false},
                      TapCase{"SecondMapLocked", kTileCentres[1], kTileCentres[1], 1, -1, true},
                      TapCase{"ThirdMapLocked", kTileCentres[2], kTileCentres[2], 1, -1, true},
                      TapCase{"EndsOutside", kTileCentres[0], kOutside, 0, -1, false},
                      TapCase{"EndsOnAnotherTile", kTileCentres[0], kTileCentres[1], 0, -1, false},
                      TapCase{"BeginsOutside", kOutside, kTileCentres[0], 0, -1, false},
                      // Tiles 0 and 1 overlap at x 273 to 288: the later tile takes the press.
                      TapCase{"OverlapGoesToTheLaterTile", Vec2(280, 200), Vec2(280, 200), 1, -1, true},
                      // The finger may wander; only where it ends counts.
                      TapCase{"EndsInsideAfterWandering", kTileCentres[0], Vec2(140, 300), 2, MapLayer::kMapTile0,
                              false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(MapLayerTest, TheLockedMessageTakesEveryTouchUntilItsButtonIsPressed) {
    MapLayer* screen = enter();
    tap(kTileCentres[1]);
    ASSERT_NE(alertOn(screen), nullptr);
    clearSounds();
    // The first map is open and would click and report if this touch got through to the screen.
    tap(kTileCentres[0]);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(effectCount(), 0u);
    tap(AlertLayer::kPositiveAlone);
    // The dialog is looked for again only after a frame has passed. The tap that follows shows
    // that the screen takes touches again once it is gone.
    step();
    EXPECT_EQ(alertOn(screen), nullptr);
    EXPECT_TRUE(listener.events.empty()) << "the dialog reports to its own listener, not the screen's";
    tap(kTileCentres[0]);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].code, MapLayer::kMapTile0);
}

TEST_F(MapLayerTest, AnOpenSecondMapReportsCodeTwoWithItsEntry) {
    store().setBoolForKey("map_1_locked", false);
    MapLayer* screen = enter();
    tap(kTileCentres[1]);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].code, MapLayer::kMapTile1);
    auto* map = static_cast<GameMap*>(listener.events[0].data);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getType(), GameMap::kMap1);
    ASSERT_NE(map->getTasks(), nullptr);
    // The second map holds a single level, and the event's data carries that list along with the
    // map.
    EXPECT_EQ(map->getTasks()->count(), 1u);
    EXPECT_EQ(alertOn(screen), nullptr);
}

TEST_F(MapLayerTest, OnlyOpenTilesShrinkWhilePressed) {
    MapLayer* screen = enter();
    touchBegin(kTileCentres[0]);
    EXPECT_FLOAT_EQ(screen->getMapItem(0)->getScale(), MapLayer::kPressedScale);
    // The first press has to end before the next begins, since a press on another tile is ignored
    // while one is held. Ending it outside sends nothing.
    touchEnd(kOutside);
    touchBegin(kTileCentres[1]);
    // A locked tile is still recorded as pressed, which lets its release bring up the locked
    // message; only the shrinking is left out.
    EXPECT_EQ(screen->getPressedIndex(), 1);
    EXPECT_FLOAT_EQ(screen->getMapItem(1)->getScale(), 1.0f);
}

TEST_F(MapLayerTest, ASecondFingerChangesNothingWhileATileIsPressed) {
    MapLayer* screen = enter();
    touchBegin(kTileCentres[0], 1);
    // The second finger taps a locked tile, so had it been accepted there would be a click and an
    // alert. The first finger's press survives and still reports on release.
    touchBegin(kTileCentres[1], 2);
    touchEnd(kTileCentres[1], 2);
    EXPECT_EQ(effectCount(), 0u);
    EXPECT_EQ(alertOn(screen), nullptr);
    EXPECT_EQ(screen->getPressedIndex(), 0);
    touchEnd(kTileCentres[0], 1);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].code, MapLayer::kMapTile0);
}

TEST_F(MapLayerTest, ACancelledTouchReleasesTheTileAndSendsNothing) {
    MapLayer* screen = enter();
    touchBegin(kTileCentres[0]);
    touchCancel(kTileCentres[0]);
    EXPECT_EQ(screen->getPressedIndex(), -1);
    EXPECT_FLOAT_EQ(screen->getMapItem(0)->getScale(), 1.0f);
    EXPECT_TRUE(listener.events.empty());
    // Uses another finger than the cancelled touch did, so the tile must be free for any new
    // touch.
    tap(kTileCentres[0], 2);
    EXPECT_EQ(listener.events.size(), 1u) << "the screen takes new touches after a cancel";
}

TEST_F(MapLayerTest, WithoutAListenerAnOpenTileOnlyClicks) {
    MapLayer* screen = enter();
    screen->setEventListener(nullptr);
    tap(kTileCentres[0]);
    // With a listener the same tap clicks twice; the second click goes with the report and is
    // missing here.
    EXPECT_EQ(effectCount(), 1u);
    EXPECT_EQ(alertOn(screen), nullptr);
}

TEST_F(MapLayerTest, FewerMapsHideTheSpareTilesAndAnEmptyListIsHarmless) {
    MapLayer* screen = enter();
    engine::RefArray<GameMap>* one = engine::RefArray<GameMap>::create();
    one->add(GameMap::allGameMaps()->at(0));
    screen->setAllMaps(one);
    // Setting the list is followed by this call before the tiles are checked. With one map, tiles
    // 1 and 2 have no entry and are hidden, and a hidden tile ignores taps: the locked second tile
    // would otherwise click once.
    screen->updateMapItems();
    EXPECT_TRUE(screen->getMapItem(0)->isVisible());
    EXPECT_FALSE(screen->getMapItem(1)->isVisible());
    EXPECT_FALSE(screen->getMapItem(2)->isVisible());
    tap(kTileCentres[1]);
    EXPECT_EQ(effectCount(), 0u);

    screen->setAllMaps(nullptr);
    screen->updateMapItems();
    // A null list is taken as an empty one, so getMaps() still returns a list that can be asked
    // for its count.
    EXPECT_EQ(screen->getMaps()->count(), 0u);
    tap(kTileCentres[0]);
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
