#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/PlayLayer.h"

// For now a death is a short fall out of sight; the death frames, blood and sounds come with the fight.
void Enemy::runEnemyDie() {
    if (dying) return;
    dying = true;
    stopAllActions();
    if (healthBarFrame) healthBarFrame->setVisible(false);
    engine::Action* fall = engine::Sequence::create(
        {engine::FadeOut::create(enemy::kDeathTime), engine::CallFunc::create([this] { runEnemyDieOver(); })});
    fall->setTag(enemy::kDieTag);
    runAction(fall);
}

void Enemy::runEnemyDieOver() {
    engine::RefPtr<Enemy> keep(this);  // the backdrop may hold the last reference
    if (playLayer) {
        if (kind == 6)
            playLayer->enemyShenghuaDieOver();
        else
            playLayer->enemyDieActOver(openingId, kind);
    }
    removeFromParentAndCleanup(true);
}

void Enemy::removeSprite(engine::Node* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
}
