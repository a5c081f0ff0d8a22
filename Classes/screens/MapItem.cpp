/*
 * Builds one map tile from sprites and a score label and runs its two looping animations. init
 * creates the parts once, with default pictures; the setters then only swap texture, text or
 * visibility on them, so they need a tile whose init has succeeded. startEffect arms a one-shot
 * timer, the timer's callback starts the loops, and stopEffect ends whichever stage has been
 * reached.
 */
#include "screens/MapItem.h"

#include "app/Res.h"

using engine::Vec2;

namespace {

// Shows another picture on an existing sprite; a missing picture leaves the sprite as it was.
void showPicture(engine::Sprite* sprite, const std::string& path) {
    if (!sprite || path.empty()) return;
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(path)) sprite->setTexture(texture);
}

const char* const kBase = Res::ui::s_map_base_01;
const char* const kGlow = Res::ui::s_map_base_02;
const char* const kDefaultMapImg = Res::ui::s_map_img_01;
const char* const kDefaultMapName = Res::text::s_map_01;
const char* const kLock = Res::ui::s_lock_map;
const char* const kScoreCaption = Res::text::s_max_score;
const char* const kScoreFont = Res::font::s_default;
constexpr float kScoreFontSize = 20;
constexpr engine::Color3B kScoreColor = Res::color::s_map_score;

// The bob: up 10 points with a sine-in start, straight back down, 0.8 s each way.
const Vec2 kMapImgRest{135, 223};
const Vec2 kMapImgRaised{135, 233};
constexpr float kPulseHalf = 0.8f;  // seconds
constexpr float kFloatHalf = 0.8f;  // seconds
const char* const kDelayKey = "map_item_effect";

}  // namespace

MapItem* MapItem::create() { return engine::createWith<MapItem>(); }

bool MapItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(engine::Size(kWidth, kHeight));

    engine::Sprite* base = engine::Sprite::createOrEmpty(kBase);
    base->setPosition(128, 124);
    addChild(base);

    glowSprite = engine::Sprite::createOrEmpty(kGlow);
    glowSprite->setPosition(128, 124);
    addChild(glowSprite);

    mapImage = engine::Sprite::createOrEmpty(kDefaultMapImg);
    mapImage->setPosition(kMapImgRest);
    addChild(mapImage);

    mapNameSprite = engine::Sprite::createOrEmpty(kDefaultMapName);
    mapNameSprite->setPosition(125, 50);
    addChild(mapNameSprite);

    lockSprite = engine::Sprite::createOrEmpty(kLock);
    lockSprite->setPosition(129, 155);
    addChild(lockSprite);

    scoreCaption = engine::Sprite::createOrEmpty(kScoreCaption);
    scoreCaption->setPosition(82, 14);
    addChild(scoreCaption);

    scoreLabel = engine::LabelTTF::create("0", kScoreFont, kScoreFontSize);
    if (!scoreLabel) return false;
    scoreLabel->setColor(kScoreColor);
    // Anchored at its top left corner, the number grows to the right from x 127 as digits are
    // added, away from the caption.
    scoreLabel->setAnchorPoint(Vec2(0, 1));
    scoreLabel->setPosition(127, 28);
    addChild(scoreLabel);
    return true;
}

void MapItem::setMapImg(const std::string& path) { showPicture(mapImage, path); }

void MapItem::setMapName(const std::string& path) { showPicture(mapNameSprite, path); }

void MapItem::setLockVisible(bool visible) { lockSprite->setVisible(visible); }

void MapItem::setTotalScore(int score) { scoreLabel->setString(std::to_string(score)); }

void MapItem::setTotalScoreVisible(bool visible) {
    scoreCaption->setVisible(visible);
    scoreLabel->setVisible(visible);
}

void MapItem::startEffect() {
    // Drops a start that is still waiting under this key, so a repeated call counts the whole
    // delay again from now.
    unschedule(kDelayKey);
    scheduleOnce(
        kDelayKey, [this](float dt) { onDelayFinish(dt); }, effectDelay);
}

void MapItem::stopEffect() {
    unschedule(kDelayKey);
    glowSprite->stopActionByTag(kPulseTag);
    mapImage->stopActionByTag(kFloatTag);
}

void MapItem::onDelayFinish(float) {
    // startEffect leaves running loops alone, so the old pulse has to go here; otherwise each
    // refresh would stack one more on the sprite.
    glowSprite->stopActionByTag(kPulseTag);
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(kPulseHalf, 0), engine::FadeTo::create(kPulseHalf, 255)}));
    pulse->setTag(kPulseTag);
    glowSprite->runAction(pulse);

    // Comes before the flag test, so a tile whose flag was cleared since the last start loses its
    // bob here.
    mapImage->stopActionByTag(kFloatTag);
    if (!floatEffect) return;
    // Both moves aim at fixed points, 223 and 233 in height, so a bob restarted midway is back on
    // its path after the first leg and cannot drift.
    engine::Action* bob = engine::RepeatForever::create(
        engine::Sequence::create({engine::EaseSineIn::create(engine::MoveTo::create(kFloatHalf, kMapImgRaised)),
                                  engine::MoveTo::create(kFloatHalf, kMapImgRest)}));
    bob->setTag(kFloatTag);
    mapImage->runAction(bob);
}
