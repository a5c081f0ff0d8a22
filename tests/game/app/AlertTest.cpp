// The alert dialog: its button layouts, what a press reports, and that nothing below it gets a tap.

#include "ShellFixture.h"
#include "app/Res.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "screens/AlertLayer.h"
#include "screens/MapLayer.h"

namespace {

// Dialogs come from AlertLayer::Builder on a bare scene, or from the back key in a launched game.
// They are pressed in two ways: activating a button item directly checks what the press does,
// while touches queued through the Director also check who receives the touch. Tests that start
// the game rely on stored records, so they unlock and save task 2 before launch() when they need
// the map screen. A dialog closes inside the press itself, and a step() then lets the frame run
// before the next input.
class AlertTest : public ShellFixture {
protected:
    // Keeps the sender as a bare pointer, compared by identity, together with the code of each
    // event, so a test can check how many events came as well as what they said.
    struct Listener : IEventListener {
        std::vector<std::pair<void*, int>> got;
        void onEvent(void* sender, int /*type*/, int code, void*) override { got.push_back({sender, code}); }
    };

    engine::Scene* scene() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::shared().runWithScene(s);
        return s;
    }
};

TEST_F(AlertTest, ButtonLayouts) {
    struct Row {
        bool positive, negative;
        bool hasPositive, hasNegative;
        engine::Vec2 positiveAt;
    };
    // The negative button appears only beside a positive one: row three asks for it alone and
    // expects neither. The positive button moves with the layout, at x 494 when it shares the
    // dialog and at x 400, the middle of the 800-wide layer, when it is alone.
    const Row rows[] = {
        {true, true, true, true, {494, 105}},
        {true, false, true, false, {400, 105}},
        {false, true, false, false, {}},
        {false, false, false, false, {}},
    };
    engine::Scene* host = scene();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.positive << r.negative);
        AlertLayer::Builder builder;
        AlertLayer* alert =
            builder.setPositiveButton(r.positive).setNegativeButton(r.negative).setMessage("hello").show(host);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getParent(), host);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(alert->getContentSize(), engine::Size(800, 480));
        EXPECT_EQ(alert->getOpacity(), 200);
        EXPECT_EQ(alert->getDialogSprite()->getPosition(), engine::Vec2(400, 271));
        EXPECT_EQ(alert->getMessageLabel()->getString(), "hello");
        EXPECT_EQ(alert->getMessageLabel()->getParent(), alert->getDialogSprite());
        EXPECT_EQ(alert->getMessageLabel()->getColor(), engine::Color3B(220, 220, 220));
        EXPECT_EQ(alert->getMessageLabel()->getStyle().fontName, "Thonburi");
        EXPECT_EQ(alert->getMessageLabel()->getStyle().fontSize, 22);
        EXPECT_EQ(alert->getMessageLabel()->getStyle().dimensions, engine::Size(390, 180));
        EXPECT_EQ(alert->getMessageLabel()->getAnchorPoint(), engine::Vec2(0, 1));
        // Compared as booleans, so a button that should not be there fails as surely as a missing
        // one. The positions below are read only in rows that expect the item, because the getter
        // gives null for a button that was not built.
        EXPECT_EQ(alert->getPositiveItem() != nullptr, r.hasPositive);
        EXPECT_EQ(alert->getNegativeItem() != nullptr, r.hasNegative);
        if (r.hasPositive) {
            EXPECT_EQ(alert->getPositiveItem()->getPosition(), r.positiveAt);
        }
        if (r.hasNegative) {
            EXPECT_EQ(alert->getNegativeItem()->getPosition(), engine::Vec2(273, 105));
        }
        // The message is asked of the class, not of this dialog, so it follows whichever dialog is
        // up. Dismissing each dialog before the next row is what lets the check after the loop
        // expect null.
        EXPECT_STREQ(AlertLayer::activeMessage(), "hello");
        alert->dismiss();
    }
    EXPECT_EQ(AlertLayer::activeMessage(), nullptr);
}

TEST_F(AlertTest, PressReportsItsCodeThenRemovesTheDialog) {
    engine::Scene* host = scene();
    // Code 0 is the negative button and 1 the positive one; the same number picks the item to
    // press and is then expected in the event.
    for (int code : {0, 1}) {
        Listener listener;
        AlertLayer::Builder builder;
        AlertLayer* alert = builder.setPositiveButton(true).setNegativeButton(true).show(host);
        alert->setEventListener(&listener);
        (code == 0 ? alert->getNegativeItem() : alert->getPositiveItem())->activate();
        ASSERT_EQ(listener.got.size(), 1u);
        EXPECT_EQ(listener.got[0].first, static_cast<void*>(alert));
        EXPECT_EQ(listener.got[0].second, code);
        // Checked before step(), so the dialog must leave its parent during the press and not on a
        // later frame.
        EXPECT_EQ(alert->getParent(), nullptr);
        step();
    }
    // No listener: the press only closes.
    AlertLayer::Builder builder;
    AlertLayer* lone = builder.setPositiveButton(true).setMessage("m").show(host);
    lone->getPositiveItem()->activate();
    EXPECT_EQ(lone->getParent(), nullptr);
}

TEST_F(AlertTest, CreateBuildsWithoutShowing) {
    AlertLayer::Builder builder;
    AlertLayer* alert = builder.setPositiveButton(true).setMessage("x").create();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(alert->getMessageLabel()->getString(), "x");
    // An "alert" event belongs to showing a dialog; building one with create() must leave the
    // trace without it.
    EXPECT_EQ(count("alert"), 0u);
}

TEST_F(AlertTest, TapsUnderTheDialogDoNothing) {
    // With task 2 unlocked and saved, Start leads to the map screen. On a new save it would go
    // straight into level 1 and there would be no tile to tap.
    Task* second = Task::getTask(2);
    second->setLocked(false);
    second->save();
    GameLayer* root = launch();
    root->onEvent(root->getStartLayer(), 0, 0, nullptr);
    ASSERT_EQ(root->screenName(root->getCurrentScreen()), std::string("map"));
    back();  // the exit confirmation, on the map screen
    ASSERT_NE(root->getExitAlert(), nullptr);
    tap({153, 197});  // on tile 0, the open first map
    EXPECT_EQ(root->screenName(root->getCurrentScreen()), std::string("map"));
    // Two levels are checked: no screen counted the touch, and below, no map tile was left marked
    // as pressed (-1 is none).
    EXPECT_EQ(root->screenTouchCount(), 0u);
    auto* map = static_cast<MapLayer*>(root->getCurrentScreen());
    EXPECT_EQ(map->getPressedIndex(), -1);

    // Once it is gone the same tap opens the task screen.
    root->getExitAlert()->getNegativeItem()->activate();
    step();
    // The control for the test: the same point now opens the task screen, which proves it lies on
    // a live tile and that the dialog was what stopped the first tap.
    tap({153, 197});
    EXPECT_EQ(root->screenName(root->getCurrentScreen()), std::string("task"));
}

TEST_F(AlertTest, APressHeldWhenTheConfirmationOpensEndsThere) {
    // The finger is on a button or tile when Back opens the dialog, and lifts under it.
    struct Case {
        const char* name;
        bool mapOpen;  // task 2 unlocked and the map screen current
        engine::Vec2 pressAt;
    };
    const Case cases[] = {
        {"start button on the start screen", false, {400, 101}},
        {"open map tile on the map screen", true, {153, 197}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh game and save folder for each case
        SetUp();
        if (c.mapOpen) {
            Task* second = Task::getTask(2);
            second->setLocked(false);
            second->save();
        }
        GameLayer* root = launch();
        if (c.mapOpen) root->onEvent(root->getStartLayer(), 0, 0, nullptr);
        const std::string screen = root->screenName(root->getCurrentScreen());
        // Taken after the launch and the move to the map, so records written on the way in do not
        // count. A start button or tile that still fired under the dialog would show up as a
        // longer list, a changed screen or a visible battle.
        const size_t recordsBefore = records().size();
        auto& d = engine::Director::shared();
        // The step after this delivers the press while no dialog exists, so the button or tile
        // really takes it. Touch id 1 is used again for the lift, which makes it the same finger
        // ending under the dialog.
        d.queueTouch(engine::Director::TouchPhase::Began, 1, c.pressAt);
        step();
        back();
        ASSERT_NE(root->getExitAlert(), nullptr);
        d.queueTouch(engine::Director::TouchPhase::Ended, 1, c.pressAt);
        step();
        EXPECT_EQ(root->screenName(root->getCurrentScreen()), screen);
        EXPECT_EQ(records().size(), recordsBefore);
        EXPECT_FALSE(root->getBattleLayer()->isVisible());
        // The dialog still answers, and afterwards Back opens it again.
        root->getExitAlert()->getNegativeItem()->activate();
        step();
        EXPECT_EQ(root->getExitAlert(), nullptr);
        back();
        EXPECT_NE(root->getExitAlert(), nullptr);
    }
}

TEST_F(AlertTest, TappedButtonsAreAskedBeforeTheDialogSwallows) {
    GameLayer* root = launch();
    back();
    // The reference keeps the dialog alive after it closes, so its parent can still be read below.
    engine::RefPtr<AlertLayer> alert = root->getExitAlert();
    ASSERT_NE(alert, nullptr);
    // Without its pictures a button item has no size, so no tap can land on it and the touch route
    // cannot be tested.
    if (alert->getNegativeItem()->getContentSize().width <= 0) GTEST_SKIP() << "dialog pictures are missing";
    // These are the two-button positions from ButtonLayouts. The dialog swallows touches over its
    // whole area, so the press works only if its buttons are asked first.
    tap({273, 105});
    EXPECT_EQ(root->getExitAlert(), nullptr);
    EXPECT_EQ(alert->getParent(), nullptr);
    back();
    tap({494, 105});
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    // 41 is the record a confirmed exit writes, and it has to be the last one.
    EXPECT_EQ(records().back(), 41);
}

}  // namespace
