/*
 * Builds a level's card from stacked sprites and changes it by swapping a texture or switching
 * visibility. The frame holds the picture with the mask and the lock above it, while the medals
 * are children of the card. Everything starts visible, so the owner must call setLockShow and
 * setMedal before the card shows a true state.
 */
#include "screens/TaskItem.h"

#include "app/Res.h"

using engine::Vec2;

namespace {

const char* const kFrame = Res::ui::s_task_frame;
const char* const kDefaultTaskImg = Res::task::s_task_02;
const char* const kMask = Res::ui::s_task_mask;
const char* const kLock = Res::ui::s_lock_map;
const char* const kMedal = Res::ui::s_medal;
const Vec2 kMedalPositions[TaskItem::kMedalCount] = {{38, 58}, {73, 58}, {108, 58}};

}  // namespace

TaskItem* TaskItem::create() { return engine::createWith<TaskItem>(); }

bool TaskItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(engine::Size(kWidth, kHeight));

    engine::Sprite* frame = engine::Sprite::createOrEmpty(kFrame);
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(0, 0);
    addChild(frame);

    taskImage = engine::Sprite::createOrEmpty(kDefaultTaskImg);
    taskImage->setPosition(173, 127);
    // The lower z order keeps the picture beneath the mask and the lock.
    frame->addChild(taskImage, 0);

    maskSprite = engine::Sprite::createOrEmpty(kMask);
    maskSprite->setPosition(173, 127);
    frame->addChild(maskSprite, 1);

    lockSprite = engine::Sprite::createOrEmpty(kLock);
    lockSprite->setPosition(180, 126);
    frame->addChild(lockSprite, 1);

    for (int i = 0; i < kMedalCount; ++i) {
        medalSprites[i] = engine::Sprite::createOrEmpty(kMedal);
        medalSprites[i]->setPosition(kMedalPositions[i]);
        addChild(medalSprites[i]);
    }
    return true;
}

// An empty path or a failed load keeps the picture already shown.
void TaskItem::setTaskImg(const std::string& path) {
    if (path.empty()) return;
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(path)) taskImage->setTexture(texture);
}

void TaskItem::setLockShow(bool show) {
    lockSprite->setVisible(show);
    maskSprite->setVisible(show);
}

// With n = 2 medals 0 and 1 show; zero or less hides all three.
void TaskItem::setMedal(int n) {
    for (int i = 0; i < kMedalCount; ++i) medalSprites[i]->setVisible(i < n);
}

int TaskItem::shownMedals() const {
    int shown = 0;
    for (const auto& medal : medalSprites) shown += medal->isVisible() ? 1 : 0;
    return shown;
}
