// The battle layer: the few effects of the fight that the area weapons and the creatures use (fire
// bursts, the backdrop's shakes) and the reload's cancel. They stand in for the fight's own forms
// (PlayLayerCombat.cpp, PlayLayerArms.cpp), which replace this file when they land.
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/rules/AreaWeapons.h"
#include "battle/rules/Aiming.h"
#include "engine/Random.h"

using namespace playlayer;

namespace {
constexpr int kShakeTag = 40;
}  // namespace

// Lights one fire at each point the rules give for this centre and count.
void PlayLayer::showFireParticle(float x, float y, int count) {
    for (const engine::Vec2& at : battle::fireBurstPoints(engine::Vec2(x, y), count)) {
        engine::ParticleFire* fire = engine::ParticleFire::create();
        if (!fire) return;
        fire->setPosition(at);
        fire->setLife(battle::kFireBurstLife);
        fire->setLifeVar(battle::kFireBurstLifeVar);
        fire->setSpeed(battle::kFireBurstSpeed);
        fire->setSpeedVar(battle::kFireBurstSpeedVar);
        fire->setStartSize(battle::kFireBurstStartSize);
        fire->setAutoRemoveOnFinish(true);
        addChild(fire, battle::kFireBurstZ);
        // Stopping the system only ends the emission: particles already out burn down, and the
        // auto-remove set above then takes the node away.
        fire->runAction(engine::Sequence::create(
            {engine::DelayTime::create(battle::kFireBurstEmitSeconds),
             engine::CallFuncN::create([](engine::Node* n) { static_cast<engine::ParticleSystem*>(n)->stopSystem(); })}));
    }
}

// Moves the backdrop one random step, then calls itself for the next, until something stops the
// backdrop's actions. Each step is measured from the rest position, worked out anew from the
// current view, so the shake does not drift.
void PlayLayer::shakeBg(engine::Node*) {
    engine::Sprite* bg = getBg();
    const engine::Vec2 rest = battle::shakeRest(levelNumber, viewPos);
    bg->stopAllActions();
    const float t = battle::shakeStepSeconds(engine::randomFraction());
    // Drawn into named values because C++ does not fix the order in which call arguments are
    // evaluated.
    const double r1 = engine::randomFraction(), r2 = engine::randomFraction();
    engine::Action* step = engine::Sequence::create(
        {engine::MoveTo::create(t, battle::shakeStep(rest, r1, r2)),
         engine::CallFuncN::create([this](engine::Node* n) { shakeBg(n); })});
    step->setTag(kShakeTag);
    bg->runAction(step);
}

// Ends either kind of shake and puts the backdrop back at rest; without the reset it would stay
// wherever the last step left it.
void PlayLayer::shakeCallback(engine::Node*) {
    engine::Sprite* bg = getBg();
    bg->stopAllActions();
    bg->setPosition(battle::shakeRest(levelNumber, viewPos));
}

// A shake of fixed length: all kJitterSteps moves are built at once around one rest position.
// Calling it again midway drops the remaining moves and starts a new set.
void PlayLayer::shakeBgOfJiatelin() {
    engine::Sprite* bg = getBg();
    const engine::Vec2 rest = battle::shakeRest(levelNumber, viewPos);
    bg->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < battle::kJitterSteps; ++i) {
        const float t = battle::jitterStepSeconds(engine::randomFraction());
        const double r1 = engine::randomFraction(), r2 = engine::randomFraction();
        steps.push_back(engine::MoveTo::create(t, battle::jitterStep(rest, r1, r2)));
    }
    // The last random move ends off centre, so shakeCallback closes the sequence and reads the
    // view afresh.
    steps.push_back(engine::CallFuncN::create([this](engine::Node* n) { shakeCallback(n); }));
    bg->runAction(engine::Sequence::create(steps));
}

void PlayLayer::stopInsteadBullet() { isReloading = false; }
