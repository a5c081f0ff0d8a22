// The soldiers' behaviour (kinds 1 to 4): out of the opening by the entry move of kind and opening,
// then bursts at the player and reloads for ever; kinds 3 and 4 first throw one grenade. Every step is
// an action on the enemy (tag kScriptTag), so a flinch or the battle's pause freezes the script and
// death stops it. The tables are the rules' (battle/rules/Soldiers.h).
#include "app/MyApp.h"
#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/FrameActions.h"
#include "battle/PlayLayer.h"
#include "battle/rules/Soldiers.h"

using battle::SoldierStep;

namespace {
// Returns the same action so it can be tagged inside the runAction call. Only this outer action
// gets the tag, not the steps nested in it.
engine::Action* tagged(engine::Action* action) {
    action->setTag(enemy::kScriptTag);
    return action;
}
}  // namespace

// The enemy is listed before its entry starts, so the battle layer can meet it while isExposed is
// still false.
void Enemy::runEnemyAct() {
    if (playLayer) playLayer->addEnemyArray(this);
    // A soldier plays the entry of its kind at its opening; the creatures have their own behaviour.
    if (battle::isSoldier(kind)) runEntry();
}

void Enemy::runEntry() {
    const battle::Entry entry = battle::entryMove(battlefield, openingId, kind);
    // Leaves pose, frame and exposure untouched; the enemy stays in the list but has no script.
    if (entry.move == battle::EntryMove::None) return;  // this kind never comes out of this opening
    const battle::EntryAnimation a = battle::entryAnimation(kind, entry.move);
    setPose(battle::entryPose(entry.move) == battle::Pose::Standing);
    // For other entries isExposed waits for the stand or crouch callback. A walk that ends
    // standing calls neither, so for it this is the only place that sets the flag.
    if (battle::exposedDuringEntry(entry.move)) isExposed = true;
    if (!a.firstFrame.empty()) setDisplayFrameName(a.firstFrame);

    switch (entry.move) {
    // Stay and Crouch have nothing to play, so their callback runs at once, within this call.
    case battle::EntryMove::Stay: runEnemyActStandCallback(this); break;
    case battle::EntryMove::Crouch: runEnemyActDunCallback(this); break;
    case battle::EntryMove::Rise:
    case battle::EntryMove::Advance:
        // Both moves play their frames on the spot; the enemy's position does not change.
        runAction(tagged(
            battle::then(battle::animateFrames(a.frames, a.frameSeconds), [this] { runEnemyActStandCallback(this); })));
        break;
    case battle::EntryMove::Walk: {
        // A spawn ends with its longer part, so the next step waits for both the frames and the
        // move.
        engine::Spawn* walk = engine::Spawn::create(
            {battle::animateFrames(a.frames, a.frameSeconds), engine::MoveTo::create(a.moveSeconds, entry.target)});
        runAction(tagged(battle::then(walk, [this] {
            // A grenadier ends its walk crouching, as it is drawn from then on.
            const bool crouching = battle::poseAfterEntry(kind, battle::EntryMove::Walk) == battle::Pose::Crouching;
            setPose(!crouching);
            if (crouching) {
                setDisplayFrameName("p4_dun_kaiqiang1.png");
                runEnemyActDunCallback(this);
            } else {
                // Enters the burst loop directly, without asking afterStandRoutine for the first
                // step.
                runAction(tagged(battle::after(battle::kRoutineDelaySeconds, [this] { runFireStand(this); })));
            }
        })));
        break;
    }
    case battle::EntryMove::Jump: {
        // Copied because the callback runs after runEntry has returned and its local animation
        // data is gone.
        const std::string hold = a.holdFrame;
        // The frames play out first, then the enemy moves, and only on arrival does it take the
        // hold frame, wait and go on as a standing soldier.
        engine::Sequence* jump = engine::Sequence::create({
            battle::animateFrames(a.frames, a.frameSeconds),
            engine::MoveTo::create(a.moveSeconds, entry.target),
            engine::CallFunc::create([this, hold] { setDisplayFrameName(hold); }),
            engine::DelayTime::create(a.holdSeconds),
            engine::CallFunc::create([this] { runEnemyActStandCallback(this); }),
        });
        runAction(tagged(jump));
        break;
    }
    case battle::EntryMove::None: break;
    }
}

// The step is a SoldierStep passed as a number and cast back when the wait ends; a value outside
// the three cases would start nothing and leave the soldier idle.
void Enemy::next(int step) {
    runAction(tagged(battle::after(battle::kRoutineDelaySeconds, [this, step] {
        switch (SoldierStep(step)) {
        case SoldierStep::FireStanding: runFireStand(this); break;
        case SoldierStep::FireCrouching: runFireDun(this); break;
        case SoldierStep::ThrowGrenade: runRengLei(this); break;
        }
    })));
}

void Enemy::runEnemyActStandCallback(engine::Node*) {
    isExposed = true;
    next(int(battle::afterStandRoutine(kind)));
}

void Enemy::runEnemyActDunCallback(engine::Node*) {
    isExposed = true;
    next(int(battle::afterCrouchRoutine(kind)));
}

// ---------------------------------------------------------------- bursts and reloads

void Enemy::runFireStand(engine::Node*) {
    const auto b = battle::burst(kind, battle::Pose::Standing);
    // With no burst for this kind and pose the chain ends here: nothing is queued that would start
    // another step.
    if (!b) return;
    setPose(true);
    MyApp::sharedInstance()->playSound(battle::burstSound(engine::randomFraction()));
    // The damage hangs on the end of this action, so a soldier killed in mid-burst, whose actions
    // are all stopped, does none.
    runAction(
        tagged(battle::then(battle::animateFrames(b->fireFrames, battle::kCombatFrameSeconds, battle::kBurstLoops),
                            [this] { runExchangeBulletStand(this); })));
    showFireOfGunStand();
}

void Enemy::runFireDun(engine::Node*) {
    const auto b = battle::burst(kind, battle::Pose::Crouching);
    if (!b) return;
    setPose(false);
    MyApp::sharedInstance()->playSound(battle::burstSound(engine::randomFraction()));
    runAction(
        tagged(battle::then(battle::animateFrames(b->fireFrames, battle::kCombatFrameSeconds, battle::kBurstLoops),
                            [this] { runExchangeBulletDun(this); })));
    showFireOfGunDun();
}

void Enemy::runExchangeBulletStand(engine::Node*) {
    const auto b = battle::burst(kind, battle::Pose::Standing);
    if (!b) return;
    // The burst is over: it hits the player, then the soldier reloads, waits and fires again.
    runAction(tagged(engine::Sequence::create({
        battle::animateFrames(b->reloadFrames, battle::kCombatFrameSeconds),
        engine::DelayTime::create(battle::kAfterReloadSeconds),
        engine::CallFunc::create([this] { runFireStand(this); }),
    })));
    // Comes last, when the reload is already running, so whatever the damage sets off finds the
    // script in progress and not between two steps.
    if (playLayer) playLayer->hurtXue(b->damage);
}

void Enemy::runExchangeBulletDun(engine::Node*) {
    const auto b = battle::burst(kind, battle::Pose::Crouching);
    if (!b) return;
    // Leads back to runFireDun, so a soldier that fires crouching stays in the crouching loop
    // until it dies.
    runAction(tagged(engine::Sequence::create({
        battle::animateFrames(b->reloadFrames, battle::kCombatFrameSeconds),
        engine::DelayTime::create(battle::kAfterReloadSeconds),
        engine::CallFunc::create([this] { runFireDun(this); }),
    })));
    if (playLayer) playLayer->hurtXue(b->damage);
}

// ---------------------------------------------------------------- muzzle flashes (battlefield 1 only)

namespace {
// The flash is a child of the backdrop, not of the enemy, so its point and scale are the
// backdrop's and a flinch does not freeze it. Returns null when the opening has no flash place,
// the enemy has no parent, or there are no frames.
engine::Sprite* flashOn(Enemy* enemy, int battlefield, int opening, const std::vector<std::string>& frames) {
    const auto place = battle::muzzleFlash(battlefield, opening);
    engine::Node* backdrop = enemy->getParent();
    if (!place || !backdrop || frames.empty()) return nullptr;
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(frames.front());
    if (!flash) return nullptr;
    flash->setPosition(place->point);
    flash->setScale(place->scale);
    backdrop->addChild(flash, battle::kMuzzleFlashZ, enemy::kBackdropEffectTag);
    return flash;
}
}  // namespace

void Enemy::showFireOfGunStand() {
    // Only one flash is tracked, and runEnemyDie can remove only that one, so the old flash goes
    // before the pointer is replaced.
    if (muzzleFlash) removeFireOfGun(muzzleFlash.get());
    const auto frames = battle::muzzleFlashFrames(kind, battle::Pose::Standing);
    muzzleFlash = flashOn(this, battlefield, openingId, frames);
    if (!muzzleFlash) return;
    engine::Sprite* flash = muzzleFlash.get();
    // The flash runs this action itself, so the captured pointer is good whenever the callback
    // fires. The callback also uses the enemy, so the flash must not outlast it; runEnemyDie takes
    // it off at the start of the death.
    flash->runAction(battle::then(battle::animateFrames(frames, battle::kCombatFrameSeconds, battle::kBurstLoops),
                                  [this, flash] { removeFireOfGun(flash); }));
}

void Enemy::showFireOfGunDun() {
    if (muzzleFlash) removeFireOfGun(muzzleFlash.get());
    const auto frames = battle::muzzleFlashFrames(kind, battle::Pose::Crouching);
    // The place depends on battlefield and opening alone; only the frames differ from the standing
    // flash.
    muzzleFlash = flashOn(this, battlefield, openingId, frames);
    if (!muzzleFlash) return;
    engine::Sprite* flash = muzzleFlash.get();
    flash->runAction(battle::then(battle::animateFrames(frames, battle::kCombatFrameSeconds, battle::kBurstLoops),
                                  [this, flash] { removeFireOfGun(flash); }));
}

void Enemy::removeFireOfGun(engine::Node* sprite) {
    if (sprite) {
        sprite->stopAllActions();
        sprite->removeFromParentAndCleanup(true);
    }
    // Released last, because this reference keeps the tracked sprite alive through its removal
    // above. The comparison keeps a call for another sprite from dropping the current flash.
    if (muzzleFlash.get() == sprite) muzzleFlash = nullptr;
}

// ---------------------------------------------------------------- the grenade throw (kinds 3 and 4)

void Enemy::runRengLei(engine::Node*) {
    // Without a battle layer there is nothing to ask, and the throw animation goes ahead. On a
    // retry isThrowingGrenade stays false, so a waiting soldier does not pass for a throwing one.
    if (playLayer && !battle::mayThrowGrenade(playLayer->getLeiInScreenNum())) {
        // Another grenade is in the air or being thrown: try again in a while.
        runAction(tagged(battle::after(battle::kThrowRetrySeconds, [this] { runRengLei(this); })));
        return;
    }
    isThrowingGrenade = true;
    // The release runs beside the animation, kThrowReleaseSeconds in, and not at its end. Both
    // belong to one action, so a death before the release means no grenade, and a flinch delays
    // both alike.
    engine::Spawn* throwing = engine::Spawn::create({
        battle::animateFrames(battle::throwFrames(kind), battle::kThrowFrameSeconds),
        battle::after(battle::kThrowReleaseSeconds, [this] { runLeiAct(this); }),
    });
    runAction(tagged(battle::then(throwing, [this] { runRengLeiCallback(this); })));
}

void Enemy::runRengLeiCallback(engine::Node*) {
    isThrowingGrenade = false;
    // Kind 4 ends its throw crouching and kind 3 standing; the pose is set before the wait, so hit
    // boxes and flinch frame already match it.
    setPose(kind != 4);
    next(int(battle::afterThrow(kind)));
}

void Enemy::runLeiAct(engine::Node*) {
    // grenadeThrown is not cleared again, so an enemy releases at most one grenade. Returning here
    // does not stop the script: the throw plays to its end and the next step follows.
    if (grenadeThrown || !playLayer || !getParent()) return;
    grenadeThrown = true;
    // The position is in the backdrop's points, so the parent has to convert it; the enemy's own
    // conversion would apply its position and scale a second time.
    const engine::Vec2 at = getParent()->convertToWorldSpace(getPosition());
    playLayer->runLeiAct(at.x, at.y);
}
