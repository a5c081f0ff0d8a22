#pragma once
// The task screen: the chosen map's levels as a sideways carousel of cards. The centred card is full
// size, the others shrink with their distance from the centre line (x = 400); page dots and a digit
// show the current card. The player drags the row; on release it snaps one card to the centre in
// 0.2 s. Tapping the centred card of an open level reports kTaskChosen with a pointer to the level's
// type (valid only during the call); a locked level shows the locked-level message. Back reports kBack.
//
// Touch states: idle; pressed (one touch followed); dragging (it has moved kDragThreshold points
// sideways); adjusting (the 0.2 s snap, during which new touches are ignored for their whole life).

#include "engine/engine.h"
#include "records/Task.h"
#include "screens/BaseUILayer.h"
#include "screens/TaskItem.h"

class TaskLayer final : public BaseUILayer {
public:
    // The integer is not used.
    static TaskLayer* create(int unused = 0);
    using BaseUILayer::init;
    bool init(int unused);

    enum Code { kBack = 0, kTaskChosen = 1 };
    static constexpr float kDragThreshold = 12;  // points sideways before a touch drags
    static constexpr float kCardSpacing = 374;   // points between card centres
    static constexpr float kDotSpacing = 29;     // points between page dots
    static constexpr float kSnapTime = 0.2f;     // seconds
    static constexpr float kSnapReach = 150;     // points past the centre line a card edge may lie
    static constexpr float kTapReach = 20;       // points from the centre line for the tapped card
    static constexpr float kSideShrink = 0.3f;   // scale lost at half the layer's width from the centre

    // Replaces the levels shown (null: none) and makes the first one current.
    void setMapTasks(engine::RefArray<Task>* array);
    // Both rebuild the cards and dots with the first card at the centre.
    void leftInScreen() override;
    // "back" and the centred card as "task_N" (N its level; a locked one answers with the alert).
    engine::ValueVector touchableItems() const override;
    void rightInScreen() override;

    void resetTaskItems();
    void updateTaskItemsScale();
    void updateDot(int index);
    // Runs only while the cards snap.
    void update(float dt) override;
    void onAdjustFinish(float dt);

    void onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onBackSelected(engine::Ref* sender);
    // Left and Right move the row by one card (as a swipe to the neighbour does, sound and 0.2 s snap
    // included; a press during the snap goes on to the next card from where the row is; nothing past
    // either end or while a touch is followed); Primary taps the centred card once the row is still;
    // Escape presses Back.
    bool onGameInput(engine::GameInput input) override;
    void moveByCards(int step);

    engine::RefArray<Task>* getTasks() const { return tasks; }
    int getCurrentIndex() const { return currentIndex; }
    bool isDragging() const { return dragging; }
    bool isAdjusting() const { return adjusting; }
    bool isFollowingTouch() const { return !trackedTouches->empty(); }
    engine::Layer* getDotLayer() const { return dotLayer; }
    engine::LabelAtlas* getNumberLabel() const { return numberLabel; }
    // The cards in order (children of cardLayer).
    std::vector<TaskItem*> cards() const;

private:
    bool isFollowed(const engine::Touch* touch) const;
    void stopFollowing();
    void dragBy(engine::Touch* touch);
    void snap();
    // Moves card `chosen` to the centre line in kSnapTime.
    void slideTo(int chosen);
    void tap(engine::Touch* touch);
    // The card at `index` chosen: its level, or the locked-level message.
    void chooseCard(size_t index);

    engine::RefPtr<engine::RefArray<Task>> tasks;
    engine::Vec2 startPoint;
    engine::Vec2 lastPoint;
    engine::RefPtr<engine::RefArray<engine::Touch>> trackedTouches;
    bool dragging = false;
    bool adjusting = false;
    int currentIndex = 0;
    engine::RefPtr<engine::Layer> dotLayer;
    engine::RefPtr<engine::Layer> cardLayer;
    engine::RefPtr<engine::LabelAtlas> numberLabel;
};
