#include "battle/Enemy.h"
#include "battle/PlayLayer.h"

// For now the creatures only take their place in the enemy list; their leaps, claws and the green
// one's entrance come with the creatures' work.
void Enemy::runShenghuaRedAct() {
    if (playLayer) playLayer->addEnemyArray(this);
    isExposed = true;
}

void Enemy::runShenghuaGreenAct() {
    if (playLayer) playLayer->addEnemyArray(this);
}
