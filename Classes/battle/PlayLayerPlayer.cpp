// The battle layer: the player's health and the enemy grenades flying at the player.
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"

using namespace playlayer;

void PlayLayer::setXueNum(int health) {
    playerHealth = health;
    lowHealthWarning->setVisible(health <= 30);
    playerHealthBar->stopAllActions();
    const float shown = health >= 100 ? kFullBar : float(health);
    if (health <= 0)
        playerHealthBar->setPercentage(0);
    else
        playerHealthBar->runAction(engine::ProgressTo::create(kHealthBarTime, shown));
}

// The enemies' damage comes with the fight; the level is lost at 0.
void PlayLayer::hurtXue(int damage) {
    if (playerHealth - damage <= 0) {
        setXueNum(0);
        showLose();
        return;
    }
    setXueNum(playerHealth - damage);
}

void PlayLayer::removeAllLeiInArray() {
    for (const auto& grenade : enemyGrenades->snapshot()) removeSprite(grenade.get());
    enemyGrenades->clear();
}
