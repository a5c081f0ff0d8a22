// What an enemy does when hurt and when it dies: the health bar, the soldiers' flinch, blood, the
// death animation and sound, and the report to the battle layer. The tables are the rules'
// (battle/rules/EnemyWounds.h).
#include "app/MyApp.h"
#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/FrameActions.h"
#include "battle/PlayLayer.h"
#include "battle/rules/EnemyWounds.h"

namespace {
constexpr const char* kFlinchTimer = "zhongdanOver";
}  // namespace

void Enemy::hurt(int damage) {
    health -= damage;
    if (health <= 0) return;  // a lethal hit kills instead
    if (healthBarFrame) {
        healthBarFrame->stopAllActions();
        healthBarFrame->setVisible(true);
        healthBarFrame->runAction(
            battle::after(battle::kHealthBarShowSeconds, [this] { hurtCallback(healthBarFrame.get()); }));
    }
    if (healthBar) {
        healthBar->stopAllActions();
        healthBar->runAction(engine::ProgressTo::create(battle::kHealthBarMoveSeconds, float(health)));
    }
}

void Enemy::hurtCallback(engine::Node*) {
    if (healthBarFrame) healthBarFrame->setVisible(false);
}

void Enemy::zhongdan() {
    if (kind < 1 || kind > 4 || dying) return;
    unschedule(kFlinchTimer);
    pauseSchedulerAndActions();
    // The frame the frozen script shows comes back when the flinch ends; its next frame then follows
    // when it is due, so the flinch never outlives it.
    if (!frameBeforeFlinch) frameBeforeFlinch = displayFrame();
    flinchShown =
        engine::SpriteFrameCache::shared().spriteFrameByName(battle::flinchFrame(kind, battle::poseOf(isStanding)));
    if (flinchShown) setDisplayFrame(flinchShown);
    scheduleOnce(
        kFlinchTimer, [this](float) { zhongdanOver(this); }, battle::kFlinchSeconds);
}

void Enemy::zhongdanOver(engine::Node*) {
    unschedule(kFlinchTimer);
    // Only if the flinch frame still shows: a frame that fell due in between stays.
    if (frameBeforeFlinch && isFrameDisplayed(flinchShown.get())) setDisplayFrame(frameBeforeFlinch);
    frameBeforeFlinch = nullptr;
    resumeSchedulerAndActions();
}

void Enemy::showBlood(bool head) {
    engine::Node* backdrop = getParent();
    engine::Sprite* blood = engine::Sprite::createWithSpriteFrameName("xue1.png");
    if (!backdrop || !blood) return;
    const engine::Size size = getContentSize();
    const engine::Vec2 corner(getPositionX() - size.width / 2, getPositionY() - size.height / 2);
    const engine::Vec2 offset =
        battle::bloodOffset(head ? battle::Zone::Head : battle::Zone::Body, battle::poseOf(isStanding));
    blood->setPosition(corner.x + offset.x, corner.y + offset.y);
    backdrop->addChild(blood, 4, enemy::kBackdropEffectTag);
    // The splash may outlive the enemy: its end step does not reach back to it.
    blood->runAction(engine::Sequence::create({
        battle::animateFrames(battle::numberedFrames("xue%d.png", 1, 6), 0.1f),
        engine::CallFuncN::create(&Enemy::removeSprite),
    }));
}

void Enemy::runEnemyDie() {
    if (dying) return;
    dying = true;
    if (healthBar) healthBar->stopAllActions();
    if (healthBarFrame) {
        healthBarFrame->removeFromParentAndCleanup(true);
        healthBarFrame = nullptr;
        healthBar = nullptr;
    }
    unschedule(kFlinchTimer);
    frameBeforeFlinch = nullptr;
    stopAllActions();
    resumeSchedulerAndActions();  // a flinch may have frozen it
    if (muzzleFlash) removeFireOfGun(muzzleFlash.get());
    isThrowingGrenade = false;

    const std::string sound = battle::deathSound(kind, engine::randomFraction());
    const battle::FrameAnimation fall = battle::deathAnimation(kind, battle::poseOf(isStanding));
    engine::Action* death = nullptr;
    if (kind == 6) {
        runAction(battle::after(battle::kGreenDeathSoundDelay, [this] { playGreenSound(this); }));
        death = engine::Sequence::create({
            battle::animateFrames(fall),
            engine::DelayTime::create(battle::kGreenDeathWaitSeconds),
            engine::FadeOut::create(battle::kGreenDeathFadeSeconds),
            engine::CallFunc::create([this] { runEnymyDieCallback(this); }),
        });
    } else {
        if (!sound.empty()) MyApp::sharedInstance()->playSound(sound);
        death = battle::then(battle::animateFrames(fall), [this] { runEnymyDieCallback(this); });
    }
    death->setTag(enemy::kDieTag);
    runAction(death);
}

void Enemy::playGreenSound(engine::Node*) { MyApp::sharedInstance()->playSound(battle::deathSound(6, 0)); }

void Enemy::runEnymyDieCallback(engine::Node*) {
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
