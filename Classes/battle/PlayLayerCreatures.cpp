// The battle layer: the green creature's entrance in level 3. A translucent silhouette runs across the
// screen and back (it is no enemy: nothing can hit it), then the creature itself is made behind the
// cover and the grenade hint is due.
#include "app/GameLayer.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/rules/Creatures.h"

using namespace playlayer;

namespace {
engine::FiniteTimeAction* slamOrWait() {
    const battle::FrameAnimation slam = battle::greenSlamAnimation();
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : slam.frames)
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::shared().spriteFrameByName(name)) frames.push_back(f);
    if (frames.empty()) return engine::DelayTime::create(slam.seconds());
    return engine::Animate::create(
        engine::Animation::createWithSpriteFrames(frames, slam.frameSeconds, unsigned(slam.loops)));
}
}  // namespace

void PlayLayer::showGreenPeComeout() {
    if (getChildByTag(kSilhouetteTag)) removeChildByTag(kSilhouetteTag);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(battle::kSilhouetteFrame);
    if (!shadow) shadow = engine::Sprite::create();
    shadow->setOpacity(battle::kSilhouetteOpacity);
    shadow->setScale(battle::kSilhouetteScale);
    shadow->setPosition(battle::kSilhouetteStart);
    addChild(shadow, battle::kSilhouetteZ, kSilhouetteTag);
    greenSilhouette = shadow;
    battle::trace::greenCreature("silhouette");

    shadow->runAction(
        engine::Sequence::create({engine::DelayTime::create(battle::kSilhouetteSlamDelaySeconds), slamOrWait(),
                                  engine::DelayTime::create(battle::kSilhouetteSlamGapSeconds), slamOrWait()}));
    if (engine::Sprite* flash =
            Enemy::runSlamFlash(shadow, battle::kSilhouetteSlamDelaySeconds, battle::kSilhouetteSlamGapSeconds, 2))
        flash->setOpacity(battle::kSilhouetteOpacity);
    shadow->runAction(
        engine::Sequence::create({engine::MoveTo::create(battle::kSilhouetteMoveSeconds, battle::kSilhouetteTurn),
                                  engine::DelayTime::create(battle::kSilhouetteWaitSeconds),
                                  engine::MoveTo::create(battle::kSilhouetteMoveSeconds, battle::kSilhouetteStart),
                                  engine::DelayTime::create(battle::kSilhouetteWaitSeconds),
                                  engine::CallFuncN::create([this](engine::Node* n) { showGreenPeComeoutOver(n); })}));
}

void PlayLayer::showGreenPeComeoutOver(engine::Node* silhouette) {
    removeSprite(silhouette);
    greenSilhouette = nullptr;
    attempt.bigZombieShown = true;
    Enemy* green = Enemy::createEnemy(2, 6, 0, backdrop2.get(), this);
    if (!green) {
        // Without its pictures there is no creature to kill: the waves go on as after its death.
        enemyShenghuaDieOver();
        return;
    }
    battle::trace::greenCreature("created");
    green->runShenghuaGreenAct();
    if (gameLayer) gameLayer->playVideo(2);
    attempt.grenadeHintDue = true;
}
