#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/PlayLayer.h"

// For now a soldier stands in its opening, exposed, from the moment it is released; its entry moves,
// bursts, reloads and grenades come with the fight.
void Enemy::runEnemyAct() {
    if (playLayer) playLayer->addEnemyArray(this);
    isExposed = true;
}
