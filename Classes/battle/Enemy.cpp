/*
 * Builds an enemy and reports where its head and body are on screen. createEnemy chooses the first
 * frame by kind, createWithSpriteFrameName looks it up and initialises the sprite with its hidden
 * health bar, and only then is the enemy added to the backdrop and placed. A failure on the way
 * returns null before the backdrop is touched. The aim points are worked out afresh on each call,
 * so they follow isStanding and the sprite's present place.
 */
#include "battle/Enemy.h"

#include "battle/BattleTrace.h"
#include "battle/EnemyLocal.h"
#include "battle/EnemyPlacement.h"
#include "battle/rules/Hits.h"
#include "battle/rules/PlayerHealth.h"

Enemy::Enemy(int battlefield, int kind, int openingId, PlayLayer* playLayer)
    : playLayer(playLayer), kind(kind), openingId(openingId), battlefield(battlefield) {}

const char* Enemy::firstFrameName(int kind) {
    static constexpr const char* kFrames[6] = {
        "p2_zhanqi.png",        "p1_zhan_kaiqiang1.png",     "p3_zhan_kaiqiang1.png",
        "p4_zhan_renglei1.png", "hongshenghuaren_huxi1.png", "lvshenghuaren_huxi1.png"};
    // Kinds count from 1 and the table from 0, so kind 5 reads entry 4; the null for other kinds
    // makes createEnemy stop early.
    return kind >= 1 && kind <= 6 ? kFrames[kind - 1] : nullptr;
}

Enemy* Enemy::createEnemy(int battlefield, int kind, int openingId, engine::Sprite* backdrop, PlayLayer* playLayer) {
    const char* frame = firstFrameName(kind);
    if (!frame || !backdrop) return nullptr;
    Enemy* enemy = createWithSpriteFrameName(battlefield, kind, openingId, frame, playLayer);
    if (!enemy) return nullptr;
    const battle::Placement place = battle::enemyPlacement(battlefield, kind, openingId);
    backdrop->addChild(enemy, place.zOrder);
    enemy->setPosition(place.x, place.y);
    enemy->setScale(place.scale);
    // Every enemy created is announced, the green creature included.
    battle::trace::spawn(kind, openingId);
    return enemy;
}

Enemy* Enemy::createWithSpriteFrameName(int battlefield, int kind, int openingId, const char* frameName,
                                        PlayLayer* playLayer) {
    engine::SpriteFrame* frame = frameName ? engine::SpriteFrameCache::shared().spriteFrameByName(frameName) : nullptr;
    if (!frame) return nullptr;  // the cache has logged the missing frame
    // Auto-released at once: an enemy that fails to initialise goes with the next drain.
    Enemy* enemy = engine::autoreleased<Enemy>(battlefield, kind, openingId, playLayer);
    return enemy->myInitWithSpriteFrame(frame) ? enemy : nullptr;
}

bool Enemy::myInitWithSpriteFrame(engine::SpriteFrame* frame) {
    // The sprite's own initialisation first: it centres the anchor, so an enemy stands centred on its
    // placement point as every position of its scripts assumes.
    if (!init() || !initWithSpriteFrame(frame)) return false;
    healthBarFrame = engine::Sprite::createOrEmpty("play/xuecaoBg.png");
    healthBarFrame->setPosition(enemy::kHealthBarX, enemy::kHealthBarY);
    // The bar stays hidden until hurt shows it.
    healthBarFrame->setVisible(false);
    addChild(healthBarFrame);
    // Without the fill picture healthBar stays null, and the enemy still initialises; hurt and
    // runEnemyDie test for that.
    if (engine::Sprite* fill = engine::Sprite::create("play/xuecao.png")) {
        healthBar = engine::ProgressTimer::create(fill);
        healthBar->setType(engine::ProgressTimer::Type::Bar);
        // The left edge stays fixed and only the width changes, so lost health empties the bar
        // from the right.
        healthBar->setMidpoint(engine::Vec2(0, 0));
        healthBar->setBarChangeRate(engine::Vec2(1, 0));
        const engine::Size box = healthBarFrame->getContentSize();
        healthBar->setPosition(box.width / 2, box.height / 2);
        healthBar->setPercentage(battle::kFreshBar);
        healthBarFrame->addChild(healthBar);
    }
    return true;
}

namespace {
// The box is in the sprite's own unscaled points; the conversion adds the enemy's scale and the
// backdrop's scroll.
engine::Vec2 centreInWorld(const engine::Node* node, const engine::Rect& box) {
    return node->convertToWorldSpace(engine::Vec2(box.midX(), box.midY()));
}
}  // namespace

std::optional<engine::Vec2> Enemy::headAimPoint() const {
    const auto boxes = battle::hitBoxes(kind, battle::poseOf(isStanding));
    if (!boxes) return std::nullopt;
    return centreInWorld(this, boxes->head);
}

std::optional<engine::Vec2> Enemy::bodyAimPoint() const {
    const auto boxes = battle::hitBoxes(kind, battle::poseOf(isStanding));
    if (!boxes) return std::nullopt;
    return centreInWorld(this, boxes->body);
}
