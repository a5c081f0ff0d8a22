// The two biochemical creatures' behaviour, from their start to their death. Each step is started by
// the end of the step before (an animation or a move), so the death, which stops every action of the
// creature, drops whatever strike was still to come.
#include <vector>

#include "app/MyApp.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/PlayLayer.h"
#include "battle/rules/Creatures.h"

namespace {

// A frame animation as an action; a series none of whose frames exists still takes its time.
engine::FiniteTimeAction* animate(const battle::FrameAnimation& a) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : a.frames)
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::shared().spriteFrameByName(name)) frames.push_back(f);
    if (frames.empty()) return engine::DelayTime::create(a.seconds());
    // Frames that are missing shorten nothing: each present frame takes the time of the ones lost.
    const float each = a.seconds() / (float(frames.size()) * float(a.loops));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, each, unsigned(a.loops)));
}

void play(const char* sound) { MyApp::sharedInstance()->playSound(sound); }

// Moves (and, alongside, scales) through leap steps, then calls `then`.
template <size_t N>
void leap(Enemy* e, const std::array<battle::LeapStep, N>& steps, std::function<void(engine::Node*)> then) {
    std::vector<engine::FiniteTimeAction*> moves, scales;
    for (const battle::LeapStep& s : steps) {
        moves.push_back(engine::MoveTo::create(s.moveSeconds, s.to));
        scales.push_back(engine::ScaleTo::create(s.moveSeconds, s.scale));
        if (s.waitSeconds > 0) {
            moves.push_back(engine::DelayTime::create(s.waitSeconds));
            scales.push_back(engine::DelayTime::create(s.waitSeconds));
        }
    }
    moves.push_back(engine::CallFuncN::create(std::move(then)));
    e->runAction(engine::Sequence::create(moves));
    e->runAction(engine::Sequence::create(scales));
}

}  // namespace

// ---------------------------------------------------------------- red

void Enemy::runShenghuaRedAct() {
    if (healthBarFrame) healthBarFrame->setPosition(battle::kRedHealthBarFrame);
    play(battle::kCreatureStartSound);
    runAction(animate(battle::redLeapAnimation()));
    const int view = playLayer ? playLayer->getViewPos() : 2;
    const int reds = playLayer ? playLayer->getRedPeNum() : 0;
    leap(this, battle::redLeap(getPositionX(), getContentSize().width, view, reds),
         [this](engine::Node* n) { runShenghuaRed_breath(n); });
    isExposed = true;
    if (playLayer) playLayer->addEnemyArray(this);
}

void Enemy::runShenghuaRed_breath(engine::Node*) {
    play(battle::kRedBreathSound);
    runAction(
        engine::Sequence::create({animate(battle::redBreathAnimation()),
                                  engine::CallFuncN::create([this](engine::Node* n) { runShenghuaRed_attack_1(n); })}));
}

void Enemy::runShenghuaRed_attack_1(engine::Node*) {
    play(battle::kCreatureAttackSound);
    runAction(
        engine::Sequence::create({animate(battle::redClawAnimation()),
                                  engine::CallFuncN::create([this](engine::Node* n) { runShenghuaRed_breath(n); })}));
    runAction(engine::Sequence::create({engine::DelayTime::create(battle::kRedStrikeIntoClawSeconds),
                                        engine::CallFuncN::create([this](engine::Node* n) { redHurt(n); })}));
}

void Enemy::redHurt(engine::Node*) {
    if (!playLayer) return;
    playLayer->hurtXue(battle::kRedStrikeDamage);
    playLayer->showRenHands();
}

// ---------------------------------------------------------------- green

engine::Sprite* Enemy::runSlamFlash(engine::Node* parent, float delayBefore, float gapBetween, int plays) {
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(battle::kSlamFlashFrame);
    if (!flash || !parent) return nullptr;
    flash->setScale(battle::kSlamFlashScale);
    const engine::Size s = parent->getContentSize();
    flash->setPosition(s.width / 2, s.height / 2);
    parent->addChild(flash);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delayBefore > 0) steps.push_back(engine::DelayTime::create(delayBefore));
    for (int i = 0; i < plays; ++i) {
        if (i > 0) steps.push_back(engine::DelayTime::create(gapBetween));
        steps.push_back(animate(battle::slamFlashAnimation()));
    }
    steps.push_back(engine::CallFuncN::create([](engine::Node* n) {
        n->stopAllActions();
        n->removeFromParentAndCleanup(true);
    }));
    flash->runAction(engine::Sequence::create(steps));
    return flash;
}

void Enemy::runShenghuaGreenAct() {
    play(battle::kCreatureStartSound);
    play(battle::kGreenRoarSound);
    runAction(engine::Sequence::create(
        {animate(battle::greenRoarAnimation()),
         engine::CallFuncN::create([this](engine::Node* n) { runShenghuaGreenComeout_2(n); })}));
    if (playLayer) playLayer->addEnemyArray(this);
}

void Enemy::runShenghuaGreenComeout_2(engine::Node*) {
    runAction(animate(battle::greenRiseAnimation()));
    leap(this, battle::greenLeap(), [this](engine::Node* n) { runShenghuaGreenComeout_3(n); });
}

void Enemy::runShenghuaGreenComeout_3(engine::Node*) {
    play(battle::kGreenLandingSound);
    battle::trace::greenCreature("landed");
    if (playLayer) playLayer->shakeBgOfJiatelin();
    runAction(engine::Sequence::create(
        {animate(battle::greenSlamAnimation()),
         engine::CallFuncN::create([this](engine::Node* n) { shenghuaGreenComeoutOver(n); })}));
    runSlamFlash(this, 0, 0, 1);
    play(battle::kCreatureAttackSound);
}

void Enemy::shenghuaGreenComeoutOver(engine::Node* node) {
    runShenghuaGreen_attack_1(node);
    // The talk freezes the battle, this slam included, until it closes.
    if (playLayer && playLayer->getCurrentWave() == 3) playLayer->showTalk(battle::talk::kGreenCreature);
}

void Enemy::runShenghuaGreen_attack_1(engine::Node*) {
    play(battle::kCreatureAttackSound);
    runAction(
        engine::Sequence::create({animate(battle::greenSlamAnimation()),
                                  engine::CallFuncN::create([this](engine::Node* n) { runShenghuaGreenPaoxiao(n); })}));
    runSlamFlash(this, 0, 0, 1);
}

void Enemy::runShenghuaGreenPaoxiao(engine::Node*) {
    // The roar is under way before its strike lands, so a strike that loses the level freezes it too.
    runAction(engine::Sequence::create(
        {animate(battle::greenRoarAnimation()),
         engine::CallFuncN::create([this](engine::Node* n) { runShenghuaGreen_attack_1(n); })}));
    if (playLayer) playLayer->hurtXue(battle::kGreenStrikeDamage);
    play(battle::kGreenRoarSound);
}
