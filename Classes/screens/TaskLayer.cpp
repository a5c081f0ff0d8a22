/*
 * Shows the levels as a row of cards to drag, snap to the centre line and choose, with a dot per
 * level and the current number. Entering the screen rebuilds cards and dots from `tasks`, so
 * setMapTasks takes effect at the next entry. A followed touch either passes the drag threshold,
 * moves the row and ends in snap, or ends in tap. Keys go through moveByCards; both ways meet in
 * slideTo, whose `adjusting` flag holds off new touches until onAdjustFinish. A choice by touch or
 * key ends in chooseCard.
 */
#include "screens/TaskLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MyApp.h"
#include "app/Language.h"
#include "app/Res.h"
#include "screens/AlertLayer.h"
#include "screens/MenuListing.h"

using engine::Vec2;

namespace {

// The digit sheet starts at '1'; glyphs are 26 x 34 points.
constexpr int kDigitWidth = 26;
constexpr int kDigitHeight = 34;
constexpr float kDotY = 30;
// Added to the left edge of a dot's slot to give the x of the dot's centre.
constexpr float kDotInset = 7;
constexpr float kCardHeightShare = 0.55f;  // of the screen height, for the card centres
// The key of the timer that ends a snap; moveByCards needs it to cancel that timer.
const char* const kAdjustKey = "task_adjust";

}  // namespace

TaskLayer* TaskLayer::create(int unused) { return engine::createWith<TaskLayer>(unused); }

bool TaskLayer::init(int) {
    if (!BaseUILayer::init()) return false;
    // Both lists must exist before any other method runs, as setMapTasks and the touch handlers
    // use them unchecked.
    tasks = engine::RefArray<Task>::create();
    trackedTouches = engine::RefArray<engine::Touch>::create();
    startPoint = lastPoint = Vec2(0, 0);
    dragging = adjusting = false;
    currentIndex = 0;

    engine::Sprite* backdrop =
        addScreenBackdrop(Res::background::s_map, Res::text::s_choose_task, Res::effect::s_fire3_plist);

    cardLayer = engine::Layer::create();
    dotLayer = engine::Layer::create();
    if (!cardLayer || !dotLayer) return false;
    addChild(cardLayer);
    addChild(dotLayer);

    engine::Sprite* caption = engine::Sprite::createOrEmpty(Res::text::s_task);
    caption->setPosition(386, 97);
    addChild(caption);

    numberLabel = engine::LabelAtlas::create("1", Res::text::s_num_task, kDigitWidth, kDigitHeight, '1');
    if (numberLabel) {
        numberLabel->setContentSize(engine::Size(kDigitWidth, kDigitHeight));
        // Anchored at its left edge, so a longer number grows to the right, away from the caption.
        numberLabel->setAnchorPoint(Vec2(0, 0.5f));
        numberLabel->setPosition(427, 95);
        addChild(numberLabel);
    }

    if (!addBackButton(backdrop, {52, 453}, [this](engine::Ref* sender) { onBackSelected(sender); })) return false;
    return true;
}

// Copies the entries into the layer's own list, so the caller's array is not kept. Null leaves the
// list empty.
void TaskLayer::setMapTasks(engine::RefArray<Task>* array) {
    engine::RefPtr<engine::RefArray<Task>> incoming(array);
    tasks->clear();
    if (incoming)
        for (const auto& task : *incoming) tasks->add(task.get());
    currentIndex = 0;
}

// The cards are made anew on each entry, so that locks and medals follow the records as they are
// now. New cards have full size, hence the rescale right after.
void TaskLayer::leftInScreen() {
    BaseUILayer::leftInScreen();
    resetTaskItems();
    updateTaskItemsScale();
}

void TaskLayer::rightInScreen() {
    BaseUILayer::rightInScreen();
    resetTaskItems();
    updateTaskItemsScale();
}

// Left to right, in the order resetTaskItems added them. The cast holds because cardLayer gets no
// children but TaskItems. The pointers are good only until the next rebuild.
std::vector<TaskItem*> TaskLayer::cards() const {
    std::vector<TaskItem*> out;
    for (engine::Node* child : cardLayer->getChildren()) out.push_back(static_cast<TaskItem*>(child));
    return out;
}

void TaskLayer::resetTaskItems() {
    dotLayer->removeAllChildren();
    cardLayer->removeAllChildren();

    const engine::Size screen = engine::Director::shared().getWinSize();
    const int n = int(tasks->count());
    // Centres the row of dots: three tasks start one and a half spacings left of the middle.
    float dotX = (screen.width - kDotSpacing * float(n)) / 2;
    float cardX = screen.width / 2;
    const float cardY = kCardHeightShare * screen.height;

    for (int i = 0; i < n; ++i) {
        // Each task adds two sprites at the same place, the plain dot at child 2k and the current
        // one at 2k + 1. updateDot relies on this layout.
        engine::Sprite* dot = engine::Sprite::createOrEmpty(Res::ui::s_dot);
        dot->setPosition(dotX + kDotInset, kDotY);
        dotLayer->addChild(dot);
        engine::Sprite* current = engine::Sprite::createOrEmpty(Res::ui::s_dot_current);
        current->setPosition(dotX + kDotInset, kDotY);
        current->setVisible(false);
        dotLayer->addChild(current);
        dotX += kDotSpacing;

        TaskItem* card = TaskItem::create();
        if (!card) continue;
        card->setPosition(cardX, cardY);
        cardLayer->addChild(card);
        cardX += kCardSpacing;

        Task* task = tasks->at(size_t(i));
        // A null entry still gets a card, shown as locked, so that the cards after it keep their
        // index.
        if (!task) {
            card->setLockShow(true);
            card->setMedal(0);
            continue;
        }
        // The stored state is read and the held record applied before the lock and the medals are
        // asked for, so that the card shows both.
        task->read();
        task->raiseRecord(heldRecord(task->getType()));
        card->setTaskImg(task->getImg());
        if (task->isLocked()) {
            card->setLockShow(true);
            card->setMedal(0);
        } else {
            card->setLockShow(false);
            card->setMedal(task->getMedal());
        }
    }
    // The first card was placed on the centre line, so the current index goes back to 0 with it.
    updateDot(0);
}

// The old dot is put out before the new one is lit. The order matters when both are the same, as
// after a rebuild at index 0: the other way round no dot would be lit. Without dots currentIndex
// stays as it is.
void TaskLayer::updateDot(int index) {
    const std::vector<engine::Node*>& dots = dotLayer->getChildren();
    if (dots.empty()) return;
    const int prev = currentIndex;
    currentIndex = index;
    auto showPair = [&dots](int k, bool current) {
        // Three tasks make six sprites: k = 2 uses 4 and 5, while k = 3 would need 7 and is
        // skipped. This also covers an old index left from a longer row.
        if (k < 0 || size_t(2 * k + 1) >= dots.size()) return;
        dots[size_t(2 * k)]->setVisible(!current);
        dots[size_t(2 * k + 1)]->setVisible(current);
    };
    showPair(prev, false);
    showPair(index, true);
    if (numberLabel) numberLabel->setString(std::to_string(index + 1));
}

// The scale falls in a straight line with the distance from the centre: 1 on the centre line, 1 -
// kSideShrink at half the layer's width, and half that shrink midway.
void TaskLayer::updateTaskItemsScale() {
    const float half = cardLayer->getContentSize().width / 2;
    for (TaskItem* card : cards()) {
        const float d = std::fabs(card->getPositionX() - half);
        card->setScale(d == 0 ? 1.0f : 1 - (d / half) * kSideShrink);
    }
}

// Runs only while a snap is under way, between slideTo's scheduleUpdate and onAdjustFinish.
void TaskLayer::update(float) { updateTaskItemsScale(); }

void TaskLayer::onAdjustFinish(float) {
    unscheduleUpdate();
    adjusting = false;
}

// --- touches ---

bool TaskLayer::isFollowed(const engine::Touch* touch) const {
    // Touches are matched by id, not by pointer.
    for (const auto& followed : *trackedTouches)
        if (followed->getId() == touch->getId()) return true;
    return false;
}

void TaskLayer::stopFollowing() {
    trackedTouches->clear();
    dragging = false;
}

void TaskLayer::onTouchBegan(engine::Touch* touch) {
    if (adjusting) return;
    // One finger at a time: a second touch is ignored until the first has ended or been cancelled.
    if (cardLayer->getChildrenCount() == 0 || !trackedTouches->empty()) return;
    trackedTouches->add(touch);
    lastPoint = cardLayer->convertTouchToNodeSpace(touch);
    startPoint = lastPoint;
}

void TaskLayer::onTouchMoved(engine::Touch* touch) {
    if (!isFollowed(touch)) return;
    if (!dragging) {
        const Vec2 delta = cardLayer->convertTouchToNodeSpace(touch) - lastPoint;
        // The step that starts a drag moves nothing, and lastPoint stays at the start, so the first
        // drag step covers the whole distance from the start.
        if (delta.x >= kDragThreshold || delta.x <= -kDragThreshold) dragging = true;
        return;
    }
    dragBy(touch);
}

// One drag step: the row follows the finger sideways, but the first card never passes the centre
// line going right and the last card never passes it going left.
void TaskLayer::dragBy(engine::Touch* touch) {
    const std::vector<TaskItem*> row = cards();
    if (row.empty()) return;
    const float half = cardLayer->getContentSize().width / 2;
    const Vec2 p = cardLayer->convertTouchToNodeSpace(touch);
    Vec2 delta = p - lastPoint;
    bool step = true;
    // With the centre at 400 and the first card at 380, a step of +50 is cut to +20, so the card
    // stops on the line. Once it is there, further steps to the right move nothing.
    if (delta.x >= 0) {
        const float x0 = row.front()->getPositionX();
        if (x0 >= half)
            step = false;
        else if (x0 + delta.x >= half)
            delta.x = half - x0;
    } else {
        const float xn = row.back()->getPositionX();
        if (xn <= half)
            step = false;
        else if (xn + delta.x <= half)
            delta.x = half - xn;
    }
    // Updated even when the row is held at its end, so that turning back moves it at once, and
    // snap can compare the finger's last place with its start.
    lastPoint = p;
    if (!step || !MyApp::isPointInNode(touch->getLocation(), cardLayer)) return;
    delta.y = 0;
    for (TaskItem* card : row) card->setPosition(card->getPosition() + delta);
    updateTaskItemsScale();
}

void TaskLayer::onTouchEnded(engine::Touch* touch) {
    if (!isFollowed(touch)) return;
    // Keep the touch alive through the handling: following it ends below.
    engine::RefPtr<engine::Touch> keep(touch);
    if (dragging)
        snap();
    else
        tap(touch);
    stopFollowing();
}

void TaskLayer::onTouchCancelled(engine::Touch* touch) {
    if (!isFollowed(touch)) return;
    stopFollowing();
}

// After a swipe: pick the card the row was pushed towards and move it to the centre line in 0.2 s.
// Going left, the last card whose left edge is within kSnapReach right of the centre; going right,
// the first card whose right edge is within kSnapReach left of it. From a centred card a swipe of
// 52 points or more reaches the neighbour.
void TaskLayer::snap() {
    const std::vector<TaskItem*> row = cards();
    const float half = cardLayer->getContentSize().width / 2;
    const float halfCard = TaskItem::kWidth / 2;
    int chosen = -1;
    // The whole swipe decides the direction, not its last step: a finger that goes left and comes
    // back past its start counts as going right.
    if (lastPoint.x < startPoint.x) {
        for (int i = int(row.size()) - 1; i >= 0; --i)
            if (row[size_t(i)]->getPositionX() - halfCard <= half + kSnapReach) {
                chosen = i;
                break;
            }
    } else {
        for (int i = 0; i < int(row.size()); ++i)
            if (row[size_t(i)]->getPositionX() + halfCard >= half - kSnapReach) {
                chosen = i;
                break;
            }
    }
    // When no card is in reach, the current one is taken. An empty row gives 0, which slideTo does
    // not use as an index.
    if (chosen == -1) chosen = std::clamp(currentIndex, 0, std::max(0, int(row.size()) - 1));
    slideTo(chosen);
}

// `chosen` must be a valid card index unless the row is empty. The sound and the dot change only
// when another card is picked; falling back to the same one is silent.
void TaskLayer::slideTo(int chosen) {
    const std::vector<TaskItem*> row = cards();
    adjusting = true;
    const float half = cardLayer->getContentSize().width / 2;
    if (chosen != currentIndex) {
        MyApp::sharedInstance()->playSound(Res::sound::s_taskScroll, false);
        updateDot(chosen);
    }
    if (!row.empty()) {
        // All cards move by the same offset, which keeps their spacing: with the centre at 400 and
        // the chosen card at 460, each goes 60 points to the left.
        const float offset = row[size_t(chosen)]->getPositionX() - half;
        for (TaskItem* card : row) {
            const Vec2 target(card->getPositionX() - offset, card->getPositionY());
            // The per-frame update runs before actions step, so the final rescale happens where each
            // move lands.
            card->runAction(engine::Sequence::create({engine::MoveTo::create(kSnapTime, target),
                                                      engine::CallFunc::create([this] { updateTaskItemsScale(); })}));
        }
    }
    // The per-frame update keeps the scales in step with the moving cards; the timer stops it and
    // lets touches in again after the time the move takes.
    scheduleUpdate();
    scheduleOnce(
        kAdjustKey, [this](float dt) { onAdjustFinish(dt); }, kSnapTime);
}

// A touch that never dragged: the centred card (within kTapReach of the centre line) is chosen when
// the touch ends inside it.
void TaskLayer::tap(engine::Touch* touch) {
    const std::vector<TaskItem*> row = cards();
    const float half = cardLayer->getContentSize().width / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        if (std::fabs(row[i]->getPositionX() - half) > kTapReach) continue;
        // A tap beside the centred card does nothing, even when it lands on a neighbour.
        if (!MyApp::isPointInNode(touch->getLocation(), row[i])) return;
        chooseCard(i);
        return;
    }
}

// A locked or null task brings up the alert and sends no event.
void TaskLayer::chooseCard(size_t i) {
    Task* task = tasks ? tasks->at(i) : nullptr;
    if (!task || task->isLocked()) {
        AlertLayer::Builder().setPositiveButton(true).setMessage(Language::text(Res::str::s_task_locked)).show(this);
        return;
    }
    // The listener gets a pointer to this local variable, so it must read the value during the
    // call.
    int type = task->getType();
    sendEvent(kTaskChosen, &type);
}

// Steps past either end are ignored, and so are keys while a finger is on the row.
void TaskLayer::moveByCards(int step) {
    const std::vector<TaskItem*> row = cards();
    const int target = currentIndex + step;
    if (isFollowingTouch() || target < 0 || target >= int(row.size())) return;
    if (adjusting) {
        // A key pressed again while the row snaps: on from where the cards are to the next one.
        for (TaskItem* card : row) card->stopAllActions();
        // Otherwise the earlier snap's timer would clear `adjusting` in the middle of the new one.
        // slideTo measures its offset from the cards' present places, so a broken-off move needs
        // no correction.
        unschedule(kAdjustKey);
    }
    slideTo(target);
}

bool TaskLayer::onGameInput(engine::GameInput input) {
    switch (input) {
    // Left and Right count as handled even when the row cannot move.
    case engine::GameInput::Left: moveByCards(-1); return true;
    case engine::GameInput::Right: moveByCards(1); return true;
    case engine::GameInput::Primary: {
        const std::vector<TaskItem*> row = cards();
        // Primary is reported as unhandled while the row snaps, while a finger is down, or when
        // there is no card.
        if (adjusting || isFollowingTouch() || currentIndex >= int(row.size())) return false;
        chooseCard(size_t(currentIndex));
        return true;
    }
    default: return BaseUILayer::onGameInput(input);
    }
}

void TaskLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}

// Adds only a card within kTapReach of the centre line, the same test as in tap, so a row caught
// between two cards may list none. Locked cards are listed, null tasks are not.
engine::ValueVector TaskLayer::touchableItems() const {
    engine::ValueVector items = BaseUILayer::touchableItems();
    const std::vector<TaskItem*> row = cards();
    const float half = cardLayer->getContentSize().width / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        if (std::fabs(row[i]->getPositionX() - half) > kTapReach) continue;
        const Task* task = tasks->at(i);
        if (task) menulisting::add(items, "task_" + std::to_string(task->getType()), row[i]);
    }
    return items;
}
