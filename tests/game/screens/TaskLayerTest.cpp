// The task carousel: layout of cards and dots, swipe thresholds and snapping, the tap rules and the
// medal records.

#include <cmath>

#include "ScreenFixture.h"
#include "app/Res.h"
#include "records/GameMap.h"
#include "screens/AlertLayer.h"
#include "screens/TaskLayer.h"

using engine::Vec2;

namespace {

// Counting plays of this one path is how the tests tell a swipe that changed the card from one
// that snapped back.
constexpr const char* kScroll = "sound/back.mp3";
constexpr float kCentreX = 400;
constexpr float kCardY = 264;   // 0.55 of the screen height
// This and kMidSnapFrames bracket the length of the snap, so the tests look once while it must
// still run and once when it must be over, never on the exact frame where it ends.
const int kSnapFrames = 13;     // a little more than 0.2 s
const int kMidSnapFrames = 11;  // a little less than 0.2 s

class TaskLayerTest : public ScreenTest {
protected:
    // The task list has to be set before leftInScreen(), because that call builds the cards and
    // dots from it. The sounds of coming in are cleared so that later counts hold only what the
    // test itself causes. Without an argument the screen gets the seven levels of the first map.
    TaskLayer* enter(engine::RefArray<Task>* tasks = GameMap::mapTasks(GameMap::kMap0)) {
        TaskLayer* screen = show(TaskLayer::create(0), BaseUILayer::kTaskTag);
        screen->setMapTasks(tasks);
        screen->leftInScreen();
        step();
        clearSounds();
        listener.readsIntData = true;
        return screen;
    }
    // A finger from (x0, kCardY) through the given x positions, lifted at the last one.
    void swipe(float x0, std::initializer_list<float> xs, int id = 1) {
        // The first x only has to start the drag, so a swipe that should move the row needs at
        // least two positions: swipe(500, {488, 448}) starts at 488 and then shifts the row by 448
        // - 500 = -52.
        touchBegin(Vec2(x0, kCardY), id);
        float last = x0;
        for (float x : xs) {
            touchMove(Vec2(x, kCardY), id);
            last = x;
        }
        touchEnd(Vec2(last, kCardY), id);
    }
    static std::vector<float> cardXs(TaskLayer* screen) {
        std::vector<float> xs;
        for (TaskItem* card : screen->cards()) xs.push_back(card->getPositionX());
        return xs;
    }
    // Checks the whole row, not just one card. With a spacing of 374 and index 1 the cards must
    // stand at 26, 400, 774 and so on.
    static void expectCentred(TaskLayer* screen, int index) {
        const std::vector<TaskItem*> cards = screen->cards();
        for (size_t k = 0; k < cards.size(); ++k) {
            // Both numbers become float before the subtraction. Subtracting the int from the
            // size_t would wrap round for cards left of the centred one.
            EXPECT_FLOAT_EQ(cards[k]->getPositionX(), kCentreX + TaskLayer::kCardSpacing * (float(k) - float(index)))
                << "card " << k;
        }
        for (size_t k = 0; k < cards.size(); ++k) EXPECT_FLOAT_EQ(cards[k]->getPositionY(), kCardY) << "card " << k;
        // Guards the access below. A negative index turns into a huge size_t and fails here too.
        ASSERT_LT(size_t(index), cards.size());
        EXPECT_FLOAT_EQ(cards[size_t(index)]->getScale(), 1.0f);
    }
};

TEST_F(TaskLayerTest, SevenLevelsGiveSevenCardsAndDots) {
    TaskLayer* screen = enter();
    const std::vector<TaskItem*> cards = screen->cards();
    ASSERT_EQ(cards.size(), 7u);
    expectCentred(screen, 0);
    EXPECT_FLOAT_EQ(cards[0]->getPositionY(), kCardY);
    // The expected scale is rounded to four digits, hence the tolerance instead of an exact
    // comparison.
    EXPECT_NEAR(cards[1]->getScale(), 0.7195f, 1e-4);
    const auto& dots = screen->getDotLayer()->getChildren();
    // Each level owns two children in a row: the normal dot at 2k and the highlighted one at 2k +
    // 1. Exactly one of the pair is visible, so seven levels give 14 children.
    ASSERT_EQ(dots.size(), 14u);
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(dots[2 * k]->getPositionX(), 305.5f + 29.0f * float(k)) << k;
        EXPECT_FLOAT_EQ(dots[2 * k]->getPositionY(), 30.0f);
        EXPECT_EQ(dots[2 * k]->isVisible(), k != 0) << k;
        EXPECT_EQ(dots[2 * k + 1]->isVisible(), k == 0) << k;
    }
    EXPECT_EQ(screen->getNumberLabel()->getString(), "1");
    // Each card shows its own level's picture.
    for (size_t k = 0; k < 7; ++k) {
        // Comparing pointers works because the shared cache hands out the same texture for the
        // same path. The null check matters: without it a missing picture could match a card that
        // has no texture either.
        engine::Texture2D* picture = engine::TextureCache::shared().addImage(screen->getTasks()->at(k)->getImg());
        ASSERT_NE(picture, nullptr) << k;
        EXPECT_EQ(cards[k]->getTaskImage()->getTexture(), picture) << "card " << k;
    }
    // Only level 1 is open on a fresh install.
    EXPECT_FALSE(cards[0]->getLockSprite()->isVisible());
    EXPECT_FALSE(cards[0]->getMaskSprite()->isVisible());
    for (size_t k = 1; k < 7; ++k) EXPECT_TRUE(cards[k]->getLockSprite()->isVisible()) << k;
}

// One finger path and what must come of it. `current` is the index of the card centred after the
// snap, and `scrollSounds` is 1 only if that differs from the card centred before.
struct SwipeCase {
    const char* name;
    float start;
    std::vector<float> moves;
    int current;
    size_t scrollSounds;
    float firstCardAtRelease;  // x of the first card just before the finger lifts
    float rise = 0;            // points the finger climbs with each move
};

// googletest finds this through the argument's namespace, so it must stay in the same one as
// SwipeCase. Without it a failing case is printed as raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class TaskSwipeTest : public TaskLayerTest, public ::testing::WithParamInterface<SwipeCase> {};

// The move that starts a drag (12 points sideways) moves nothing; the next one moves the row by the
// whole distance from the start.
TEST_P(TaskSwipeTest, SwipeThresholdsAndSnap) {
    const SwipeCase& c = GetParam();
    TaskLayer* screen = enter();
    touchBegin(Vec2(c.start, kCardY));
    Vec2 last(c.start, kCardY);
    for (float x : c.moves) {
        // The height adds up from move to move: a rise of 60 over two moves takes the finger from
        // 264 to 384.
        last = Vec2(x, last.y + c.rise);
        touchMove(last);
    }
    // Must be read before the finger lifts, since lifting starts the snap and the row begins to
    // move again.
    EXPECT_FLOAT_EQ(cardXs(screen)[0], c.firstCardAtRelease);
    touchEnd(last);
    // The snap takes 0.2 s: still adjusting a little before, done a little after.
    step(kMidSnapFrames);
    // Holds for every case, also those where the row never left its place: lifting a drag runs the
    // snap even when there is no distance to cover.
    EXPECT_TRUE(screen->isAdjusting());
    step(kSnapFrames - kMidSnapFrames);
    EXPECT_EQ(screen->getCurrentIndex(), c.current);
    EXPECT_EQ(soundCount(kScroll), c.scrollSounds);
    EXPECT_EQ(screen->getNumberLabel()->getString(), std::to_string(c.current + 1));
    expectCentred(screen, c.current);
    EXPECT_FALSE(screen->isAdjusting());
    EXPECT_TRUE(listener.events.empty());
}

// The first two cases pin the limit from both sides. After 52 points card 1 is at 400 + 374 - 52 =
// 722 and wins; after 51 it is at 723 and the row goes back. The third case meets the same limit
// one card further: 400 + 748 - 426 = 722. It passes two cards but still plays one sound.
INSTANTIATE_TEST_SUITE_P(
    Swipes, TaskSwipeTest,
    ::testing::Values(SwipeCase{"Left52ReachesTheNeighbour", 500, {488, 448}, 1, 1, 348},
                      SwipeCase{"Left51SnapsBack", 500, {488, 449}, 0, 0, 349},
                      SwipeCase{"Left426ReachesTheThirdCard", 600, {588, 174}, 2, 1, -26},
                      // The row moves only sideways, however far the finger climbs.
                      SwipeCase{"RisingFingerMovesTheRowOnlySideways", 500, {488, 448}, 1, 1, 348, 60},
                      SwipeCase{"RightFromTheFirstCardMovesNothing", 300, {312, 500}, 0, 0, 400},
                      // The refused step to 500 still moves the point the next step is measured from.
                      SwipeCase{"BackAfterARefusedStepMovesOnlyTheWayBack", 300, {312, 500, 450}, 0, 0, 350},
                      // Only one move: the drag starts but nothing moves.
                      SwipeCase{"DragStartOnlySnapsBack", 500, {400}, 0, 0, 400}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// Two tasks put the end of the row within reach of a single swipe. With seven levels the last card
// would be 6 * 374 = 2244 points away, far more than the width of the screen.
TEST_F(TaskLayerTest, TheLastCardStopsAtTheCentreGoingLeft) {
    engine::RefArray<Task>* two = engine::RefArray<Task>::create();
    two->add(Task::getTask(1));
    two->add(Task::getTask(2));
    TaskLayer* screen = enter(two);
    touchBegin(Vec2(790, kCardY));
    touchMove(Vec2(770, kCardY));
    touchMove(Vec2(10, kCardY));  // 780 points: cut to the 374 that centre the last card
    EXPECT_FLOAT_EQ(cardXs(screen)[1], kCentreX);
    EXPECT_FLOAT_EQ(cardXs(screen)[0], kCentreX - TaskLayer::kCardSpacing);
    touchMove(Vec2(0, kCardY));  // the last card is centred: no further step
    EXPECT_FLOAT_EQ(cardXs(screen)[1], kCentreX);
    touchEnd(Vec2(0, kCardY));
    step(kSnapFrames);
    expectCentred(screen, 1);
    // Running into the end of the row adds no sound of its own; the one counted belongs to the
    // change of card.
    EXPECT_EQ(soundCount(kScroll), 1u);
}

TEST_F(TaskLayerTest, SwipingRightFromTheSecondCardComesBackAndPlaysTheScrollSoundOnce) {
    TaskLayer* screen = enter();
    swipe(500, {488, 448});
    step(kSnapFrames);
    ASSERT_EQ(screen->getCurrentIndex(), 1);
    clearSounds();
    // The mirror image of the swipe above: card 0 waits at 26 and 52 points to the right bring it
    // to 78, just enough to win the snap.
    swipe(300, {312, 352});
    step(kSnapFrames);
    EXPECT_EQ(screen->getCurrentIndex(), 0);
    EXPECT_EQ(soundCount(kScroll), 1u);
    expectCentred(screen, 0);
    const auto& dots = screen->getDotLayer()->getChildren();
    // Children 1 and 3 are the highlighted dots of levels 1 and 2, and child 2 is the normal dot
    // of level 2. The highlight must have moved back and the normal dot must have returned.
    EXPECT_TRUE(dots[1]->isVisible());
    EXPECT_FALSE(dots[3]->isVisible());
    EXPECT_TRUE(dots[2]->isVisible());
}

TEST_F(TaskLayerTest, ATouchThatBeginsDuringTheSnapIsIgnoredForItsWholeLife) {
    TaskLayer* screen = enter();
    swipe(500, {488, 448});
    ASSERT_TRUE(screen->isAdjusting());
    touchBegin(Vec2(500, kCardY), 2);
    // The snap ends while finger 2 is still down. Its later moves, 20 and then 200 points, would
    // drag the row if the touch were picked up late.
    step(kSnapFrames);
    ASSERT_FALSE(screen->isAdjusting());
    touchMove(Vec2(480, kCardY), 2);
    touchMove(Vec2(300, kCardY), 2);
    touchEnd(Vec2(300, kCardY), 2);
    // Gives a wrongly started snap time to finish, so that it would show in the positions checked
    // next.
    step(kSnapFrames);
    expectCentred(screen, 1);
    EXPECT_FALSE(screen->isFollowingTouch());
}

TEST_F(TaskLayerTest, ACancelledDragLeavesTheCardsWhereTheyAre) {
    TaskLayer* screen = enter();
    touchBegin(Vec2(500, kCardY));
    touchMove(Vec2(488, kCardY));
    touchMove(Vec2(400, kCardY));
    touchCancel(Vec2(400, kCardY));
    // Three snap lengths without a change show that a cancel starts no snap, unlike a lift. The
    // row stays at 400 - 100 = 300, off centre, and the current index is still 0.
    step(kSnapFrames * 3);
    EXPECT_FLOAT_EQ(cardXs(screen)[0], 300.0f);
    EXPECT_FALSE(screen->isFollowingTouch());
    EXPECT_FALSE(screen->isDragging());
    EXPECT_EQ(screen->getCurrentIndex(), 0);
    // The next swipe snaps from there: the row went left overall, card 1's left edge is within reach.
    swipe(500, {488, 480});
    step(kSnapFrames);
    expectCentred(screen, 1);
}

TEST_F(TaskLayerTest, ASecondTouchIsIgnoredWhileOneIsFollowed) {
    TaskLayer* screen = enter();
    touchBegin(Vec2(500, kCardY), 1);
    touchBegin(Vec2(500, kCardY), 2);
    touchMove(Vec2(488, kCardY), 2);
    // Finger 2 travels 200 points, far enough to drag the row and change the card if it were
    // followed.
    touchMove(Vec2(300, kCardY), 2);
    touchEnd(Vec2(300, kCardY), 2);
    EXPECT_FLOAT_EQ(cardXs(screen)[0], kCentreX);
    EXPECT_FALSE(screen->isAdjusting());
    touchEnd(Vec2(500, kCardY), 1);
    ASSERT_EQ(listener.events.size(), 1u) << "the first touch is still a tap on the centred card";
    // The event carries the level number, which starts at 1, and not the card's index, which is 0
    // here.
    EXPECT_EQ(listener.events[0].dataInt, 1);
}

// `event` tells whether the tap must be reported to the listener. With `offCentre` left at 0 the
// row is not touched beforehand.
struct TaskTapCase {
    const char* name;
    Vec2 begin;
    Vec2 end;
    bool event;
    float offCentre = 0;  // the row is first dragged this far sideways and the drag cancelled
};

void PrintTo(const TaskTapCase& c, std::ostream* os) { *os << c.name; }

class TaskTapTest : public TaskLayerTest, public ::testing::WithParamInterface<TaskTapCase> {};

TEST_P(TaskTapTest, TapRules) {
    const TaskTapCase& c = GetParam();
    TaskLayer* screen = enter();
    // Two moves are needed, one to start the drag and one to set the distance, and the cancel then
    // keeps the row there. For -20 the finger goes 500, 488, 480 and the card ends at 380. Only
    // negative values work, as the first card refuses to go right; the ASSERT stops any other
    // case.
    if (c.offCentre != 0) {
        touchBegin(Vec2(500, kCardY));
        touchMove(Vec2(500 + 12 * (c.offCentre < 0 ? -1 : 1), kCardY));
        touchMove(Vec2(500 + c.offCentre, kCardY));
        touchCancel(Vec2(500 + c.offCentre, kCardY));
        ASSERT_FLOAT_EQ(cardXs(screen)[0], kCentreX + c.offCentre);
    }
    touchBegin(c.begin);
    touchMove(c.end);
    // In the case that ends at y 110 the finger lands on the card but lifts under its lower edge
    // at 117.5, so the end point counts as well as the start. With the card 30 points off, it
    // spans 198..542 and still lies under the tap at 400, so only its distance from the centre
    // refuses it.
    touchEnd(c.end);
    EXPECT_EQ(effectCount(), 0u) << "no sound on a tap";
    if (c.event) {
        ASSERT_EQ(listener.events.size(), 1u);
        EXPECT_EQ(listener.events[0].type, BaseUILayer::kTaskTag);
        EXPECT_EQ(listener.events[0].code, TaskLayer::kTaskChosen);
        EXPECT_EQ(listener.events[0].dataInt, 1);
    } else {
        EXPECT_TRUE(listener.events.empty());
    }
    EXPECT_EQ(alertOn(screen), nullptr);
}

// The centred card spans x 228..572 and y 117.5..410.5.
INSTANTIATE_TEST_SUITE_P(Taps, TaskTapTest,
                         ::testing::Values(TaskTapCase{"Centre", {400, 264}, {400, 264}, true},
                                           // Under 12 points sideways is a tap however far the finger went up.
                                           TaskTapCase{"FarUpButLittleSideways", {400, 150}, {411, 400}, true},
                                           TaskTapCase{"EndsBelowTheCard", {400, 264}, {400, 110}, false},
                                           TaskTapCase{"SideCard", {700, 264}, {700, 264}, false},
                                           // A card counts as centred up to 20 points off the centre line.
                                           TaskTapCase{"CardTwentyOffCentre", {400, 264}, {400, 264}, true, -20},
                                           TaskTapCase{"CardThirtyOffCentre", {400, 264}, {400, 264}, false, -30}),
                         [](const ::testing::TestParamInfo<TaskTapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TaskLayerTest, TappingALockedLevelShowsTheMessage) {
    TaskLayer* screen = enter();
    swipe(500, {488, 448});
    // The tap has to wait for the snap, because a touch that begins while the row is adjusting is
    // ignored.
    step(kSnapFrames);
    tap(Vec2(kCentreX, kCardY));
    AlertLayer* alert = alertOn(screen);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessageLabel()->getString(), "该关卡还未解锁, 请先通过前一关!");
    EXPECT_TRUE(listener.events.empty());
}

// Stored and held counts are prepared before enter(), since the cards take theirs while coming in.
// Level 1 stores 1 and is held at 3, so 3 is shown and written back. Level 3 stores 2 and is held
// at 1, so 2 stays.
TEST_F(TaskLayerTest, CardsShowStoredMedalsRaisedToTheBattleLayersButNoneWhenLocked) {
    store().setIntegerForKey("task_1_medal", 1);
    store().setIntegerForKey("task_2_medal", 2);
    // Level 3 must be unlocked here, or its card would show no medals, just like level 2 with its
    // stored 2.
    store().setBoolForKey("task_3_locked", false);
    store().setIntegerForKey("task_3_medal", 2);
    holdRecord(1, 0, 3, 0, 0, 0);
    holdRecord(3, 0, 1, 0, 0, 0);
    TaskLayer* screen = enter();
    const std::vector<TaskItem*> cards = screen->cards();
    EXPECT_EQ(cards[0]->shownMedals(), 3);
    EXPECT_EQ(store().getIntegerForKey("task_1_medal"), 3);
    EXPECT_EQ(cards[1]->shownMedals(), 0) << "level 2 is locked";
    EXPECT_TRUE(cards[1]->getMaskSprite()->isVisible());
    EXPECT_EQ(cards[2]->shownMedals(), 2);
    EXPECT_EQ(store().getIntegerForKey("task_3_medal"), 2) << "a smaller held count never lowers the record";
    // The raised record has already been flushed to the store and is not left waiting for a later
    // save.
    EXPECT_FALSE(store().isDirty());
}

TEST_F(TaskLayerTest, TheSecondMapsSingleTaskAndAnEmptyListAreHarmless) {
    TaskLayer* screen = enter(GameMap::mapTasks(GameMap::kMap1));
    EXPECT_EQ(screen->cards().size(), 1u);
    // A single card is both the first and the last, so even 200 points to the left must not move
    // it.
    swipe(500, {488, 300});
    step(kSnapFrames);
    expectCentred(screen, 0);

    // A null list is accepted and gives an empty row. The cards and dots of the previous list must
    // be gone after coming in, and touches must find nothing to follow.
    screen->setMapTasks(nullptr);
    screen->leftInScreen();
    EXPECT_TRUE(screen->cards().empty());
    EXPECT_TRUE(screen->getDotLayer()->getChildren().empty());
    swipe(500, {488, 300});
    tap(Vec2(kCentreX, kCardY));
    EXPECT_FALSE(screen->isFollowingTouch());
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(TaskLayerTest, ComingInAgainPutsTheFirstCardBackAtTheCentre) {
    TaskLayer* screen = enter();
    swipe(500, {488, 448});
    step(kSnapFrames);
    screen->rightOutScreen();
    // enter() uses leftInScreen(), so this covers the other way in. No step follows, which means
    // the cards and the number must be right as soon as the call returns.
    screen->rightInScreen();
    expectCentred(screen, 0);
    EXPECT_EQ(screen->getNumberLabel()->getString(), "1");
}

}  // namespace
