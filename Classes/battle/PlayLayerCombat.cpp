// The battle layer: touches, aiming, firing, what a shot hits, the crosshair's drift, the health-bar
// highlight, the views and the backdrop's shakes. The decisions are the rules' (battle/rules/Guns.h,
// Hits.h, Aiming.h); this file sequences them on the scene.
#include <vector>

#include "app/MyApp.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/FrameActions.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"
#include "battle/rules/Aiming.h"

using namespace playlayer;

namespace {

// Turns touches, pointer moves and keys into aim, shots and their results on the scene. Input is
// put to verdictFor before it acts; a touch allowed to shoot goes through aimWith to aimAt, which
// places the crosshair, and to runFire, which spends the bullet and tries grenade, cover and enemy
// in that order. The end of the gun's animation, in runFireCallBack, sets the crosshair drifting
// and starts the reload of an emptied magazine. The attempt record carries the aim, magazine,
// score and held touches between these calls, while takenTouches remembers which touches belong to
// a button or the talk until they lift.
const char* targetName(battle::ShotTarget t) {
    switch (t) {
    case battle::ShotTarget::Grenade: return "grenade";
    case battle::ShotTarget::Cover: return "cover";
    case battle::ShotTarget::Enemy: return "enemy";
    case battle::ShotTarget::None: break;
    }
    return "none";
}

double r() { return engine::randomFraction(); }

}  // namespace

// ---------------------------------------------------------------- touches

// A press on a HUD button is the button's alone. (The root layer hears every touch before the button
// menu does, so without this check the press would also aim and fire at the button.)
bool PlayLayer::startedOnButton(const engine::Touch* touch) const {
    if (!buttonMenu || !buttonMenu->isVisible()) return false;
    // The place where the touch began counts, not where the finger is now, so sliding off a button
    // does not change the answer.
    const engine::Vec2 at = buttonMenu->convertToNodeSpace(touch->getStartLocation());
    for (engine::Node* child : buttonMenu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        // A hidden or disabled item does not claim the touch, which then counts as one on the
        // field.
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(at)) return true;
    }
    return false;
}

// Built afresh from the scene and the attempt on each call, so there is no stored copy to keep in
// step when a panel or tip opens or closes.
battle::Holds PlayLayer::holds() const {
    battle::Holds h;
    h.loading = isLoadingVisible();
    h.paused = isStopShown();
    h.dim = isDimVisible();
    h.talk = isTalkShown();
    h.holdOn = isHoldOnShown();
    h.aimTip = isTipDismissable(aimTip.get());
    h.buttonsTip = isTipDismissable(sideButtonsTip.get());
    h.enemyGrenadeTip = isTipDismissable(enemyGrenadeTip.get());
    h.reloading = attempt.isReloading;
    h.grenadeInHand = attempt.grenadeInHand;
    h.won = attempt.levelWon;
    h.lost = attempt.loseShown;
    h.panelFilled = attempt.panelFilled;
    h.grenadeHint = attempt.grenadeHintDue;
    h.airStrikeHint = attempt.airStrikeHintDue;
    return h;
}

bool PlayLayer::ccTouchBeganPlay(engine::Touch* touch) {
    // The talk is checked first so that the dialog is asked about its close button only while it
    // is shown.
    const bool onClose = isTalkShown() && talkDialog->isOnCloseButton(touch->getLocation());
    const battle::Input input = onClose                  ? battle::Input::TalkCloseTouchBegan
                                : startedOnButton(touch) ? battle::Input::ButtonTouchBegan
                                                         : battle::Input::FieldTouchBegan;
    // A touch a button or the talk takes is theirs to its end: it never aims or fires, not even when
    // it lifts after the talk has closed.
    switch (verdictFor(input)) {
    case battle::Verdict::LeaveToButton:
        // The entry decides how the lift is judged later: the close button's touch ends as the
        // talk's, a HUD button's as the button's.
        takenTouches[touch->getId()] = onClose ? battle::Input::TalkTouchEnded : battle::Input::ButtonTouchEnded;
        break;
    case battle::Verdict::PassToTalk:
        takenTouches[touch->getId()] = battle::Input::TalkTouchEnded;
        talkDialog->ccTouchBeganTalk(touch);
        break;
    case battle::Verdict::Shoot: aimWith(touch, battle::TouchPhase::Began); break;
    default: break;
    }
    return true;
}

// A touch that aims: the crosshair follows it, and an automatic gun is held on it from now on (the
// root layer fires it at its interval each frame, moved or not).
void PlayLayer::aimWith(engine::Touch* touch, battle::TouchPhase phase) {
    // One lift value serves both the crosshair and the shot, so the bullet goes where the
    // crosshair was just put.
    const float lift = aimLiftOf(touch);
    aimAt(touch->getLocation(), lift);
    const battle::Gun* gun = battle::gunById(gunId);
    // Each move overwrites the entry for this touch, so the hold fires at the finger's latest
    // place. The gun id is kept so that fireHeldTouches can tell a hold begun with another gun.
    if (gun && gun->firesWhileHeld) attempt.heldTouches[touch->getId()] = {touch->getLocation(), lift, gunId};
    if (battle::touchTriesToFire(gunId, phase)) runFire(battle::aimPoint(touch->getLocation(), lift));
}

// The pointer's own lift needs both a real pointer and the mouse aim mode; a pointer in the
// touch-style mode is lifted like a finger.
float PlayLayer::aimLiftOf(const engine::Touch* touch) const {
    return touch->isPointer() && pointerAimsUnderItself() ? battle::kAimAbovePointer : battle::kAimAboveFinger;
}

bool PlayLayer::pointerAimsUnderItself() { return MyApp::sharedInstance()->getAimMode() == MyApp::AimMode::Mouse; }

void PlayLayer::fireHeldTouches() {
    if (attempt.heldTouches.empty()) return;
    // Whatever holds the battle ends every hold of the trigger; a touch aims again to take it up.
    if (verdictFor(battle::Input::FieldTouchMoved) != battle::Verdict::Shoot) {
        attempt.heldTouches.clear();
        return;
    }
    for (auto it = attempt.heldTouches.begin(); it != attempt.heldTouches.end();) {
        // A hold does not pass to a newly chosen gun; the touch has to aim again to be entered for
        // it.
        if (it->second.gun != gunId) {
            it = attempt.heldTouches.erase(it);
            continue;
        }
        // The entry is copied and the iterator moved on before the shot, because the shot can
        // empty the map and leave both invalid. The check after runFire then returns before the
        // iterator is used again.
        const HeldTouch held = it->second;
        ++it;
        runFire(battle::aimPoint(held.finger, held.lift));
        if (attempt.heldTouches.empty()) return;  // the shot brought up something that holds the battle
    }
}

void PlayLayer::ccTouchMovedPlay(engine::Touch* touch) {
    // A touch taken by a button or the talk is judged as such for its whole life, even when it
    // slides out onto the field.
    const bool taken = takenTouches.count(touch->getId()) > 0;
    if (verdictFor(taken ? battle::Input::TakenTouchMoved : battle::Input::FieldTouchMoved) != battle::Verdict::Shoot)
        return;
    aimWith(touch, battle::TouchPhase::Moved);
}

void PlayLayer::ccTouchEndedPlay(engine::Touch* touch) {
    // Done before the gate is asked, so a lifted finger stops firing whatever the verdict turns
    // out to be.
    attempt.heldTouches.erase(touch->getId());
    battle::Input input = battle::Input::FieldTouchEnded;
    if (auto it = takenTouches.find(touch->getId()); it != takenTouches.end()) {
        input = it->second;
        // Removed at the lift, so a later touch that gets the same id is judged on its own start.
        takenTouches.erase(it);
    }
    // The incoming-grenade tip's finger plays on: the gate is asked again once the tip has gone.
    for (int asked = 0; asked < 2; ++asked) {
        switch (verdictFor(input)) {
        case battle::Verdict::EndHoldOn:
            // Back from the weapons screen: the lifted finger resumes the battle.
            kezResumeLayer(this);
            dimLayer->setVisible(false);
            holdOnLabel->setVisible(false);
            return;
        // The continue belongs to the for loop, not the switch, and so asks the gate a second
        // time. Two rounds are the limit, which keeps a tip that failed to close from looping for
        // ever.
        case battle::Verdict::DismissEnemyGrenadeTip: hideTips_enemyLei(); continue;
        case battle::Verdict::DismissAimTip: hideTips_1_gun(); return;
        case battle::Verdict::DismissButtonsTip: hideTips_2_boom(); return;
        case battle::Verdict::Shoot:
            if (battle::liftAction(attempt.bulletNum) == battle::LiftAction::StartReload) {
                // An empty magazine whose reload was cut short: the lifted finger reloads, for every gun
                // (no button of the HUD reloads, so the pistol and the sniper rifle would stay empty for
                // good).
                insteadBullet();
                return;
            }
            {
                const float lift = aimLiftOf(touch);
                aimAt(touch->getLocation(), lift);
                // Unlike aimWith, the lift does not ask touchTriesToFire; here tryFire alone
                // decides whether a bullet leaves.
                runFire(battle::aimPoint(touch->getLocation(), lift));
            }
            return;
        default: return;
        }
    }
}

void PlayLayer::onHover(engine::Vec2 pointer) {
    // In the touch-style aim mode the pointer aims as a finger does: only while its button is down.
    if (!pointerAimsUnderItself()) return;
    if (verdictFor(battle::Input::Hover) == battle::Verdict::Aim) aimAt(pointer, battle::kAimAbovePointer);
}

void PlayLayer::onInput(battle::Input input) {
    switch (input) {
    case battle::Input::ReloadKey: pressReload(input); break;
    case battle::Input::PauseKey: pressPause(input); break;
    case battle::Input::BackKey:
    case battle::Input::FocusLost:
        // Losing the focus and the back key open the pause panel just when the gate says so, so
        // neither stacks it on a state the gate refuses.
        if (verdictFor(input) == battle::Verdict::Pause) showStop();
        break;
    default: break;  // touches come through ccTouch*Play, presses through their buttons
    }
}

// The result tells the caller whether the input was used. The five battle actions count as used
// even when their own gate turns them down.
bool PlayLayer::onGameInput(engine::GameInput input) {
    using engine::GameInput;
    switch (input) {
    case GameInput::Reload: onInput(battle::Input::ReloadKey); return true;
    case GameInput::Pause: onInput(battle::Input::PauseKey); return true;
    case GameInput::Grenade: button_Shoulei_callBack(nullptr); return true;
    case GameInput::AirStrike: button_Huoli_callBack(nullptr); return true;
    case GameInput::GunChange: button_HuanGun_callBack(nullptr); return true;
    case GameInput::Escape:
    case GameInput::Primary: {
        // Both keys share one set of answers: Resume leaves the pause, and Press stands for a
        // result panel's button, with levelWon choosing between the win panel and the lose panel.
        const battle::Verdict verdict =
            verdictFor(input == GameInput::Escape ? battle::Input::EscapeKey : battle::Input::PrimaryKey);
        if (verdict == battle::Verdict::Resume)
            button_stopGoon_callBack(nullptr);
        else if (verdict == battle::Verdict::Press && attempt.levelWon)
            button_goon_callBack(nullptr);  // the win panel's first button
        else if (verdict == battle::Verdict::Press)
            button_rePlay_callBack(nullptr);  // the lose panel's
        return verdict != battle::Verdict::Ignore;
    }
    case GameInput::Left:
    case GameInput::Right: return false;
    }
    return false;
}

bool PlayLayer::showsSystemCursor() const {
    // Tips, a reload and a grenade in hand are left out on purpose of this list: the system cursor
    // does not come back for them.
    const battle::Holds h = holds();
    return h.loading || h.paused || h.dim || h.talk || h.holdOn || h.won || h.lost;
}

// Read from the stored aim, not from the crosshair sprite, so the drift after a shot does not move
// this point.
engine::Vec2 PlayLayer::getAimPoint() const { return {attempt.aimX, attempt.aimY + battle::kDotAboveCrosshair}; }

void PlayLayer::aimAt(engine::Vec2 finger, float lift) {
    // Ends the drift, whose running move would otherwise pull the crosshair away from the finger;
    // runFireCallBack starts it again after a shot.
    crosshair->stopAllActions();
    const engine::Vec2 cross = battle::crosshairPoint(finger, lift);
    attempt.aimX = cross.x;
    attempt.aimY = cross.y;
    crosshair->setPosition(cross);
    // The health bars are tested at the point a shot would go to, which is computed separately
    // from the crosshair's own position.
    const engine::Vec2 aim = battle::aimPoint(finger, lift);
    focusEnemy(aim.x, aim.y);
    followFinger(finger.x);
}

// ---------------------------------------------------------------- firing

void PlayLayer::runFire(engine::Vec2 aim) {
    const int64_t now = engine::Director::shared().getMillis();
    const battle::FireResult fire =
        battle::tryFire(gunId, attempt.bulletNum, attempt.isReloading, now, attempt.lastShotTime);
    if (fire.outcome == battle::FireOutcome::Ignored) return;
    // Stored before the outcome is looked at, so an empty-magazine reload also starts from the
    // count tryFire returned.
    attempt.bulletNum = fire.bulletNum;
    if (fire.outcome == battle::FireOutcome::EmptyReload) {
        insteadBullet();
        return;
    }
    setBulletNum(attempt.bulletNum);
    ++attempt.shotsFired;
    ++attempt.tipShotCount;
    runGunAct();

    // Rapid shots would otherwise pile up pulses. Each one starts again from 0.8, grows to 1.2 in
    // 0.15 s, holds for 0.1 s and drops back in 0.01 s, 0.26 s in all.
    crosshairDot->stopAllActions();
    crosshairDot->setScale(0.8f);
    crosshairDot->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.15f, 1.2f), engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.01f, 0.8f)}));
    // The spark follows the crosshair as drawn. For a held trigger the crosshair may have drifted,
    // while the hit tests still use the finger's aim.
    const engine::Vec2 spark = battle::sparkPoint(crosshair->getPosition(), crosshair->getContentSize());
    showSpark(spark.x, spark.y);

    // The first test that takes the shot ends the chain, so a grenade in front of cover can be hit
    // and an enemy behind cover cannot. Each test traces its own hit, which leaves the miss to be
    // traced here.
    if (!shootLeiOn(aim) && !shootObstacle(aim) && !shootEnemyOn(aim)) {
        battle::trace::shot(gunId, aim.x, aim.y, targetName(battle::ShotTarget::None));
    }
}

void PlayLayer::runGunAct() {
    engine::Sprite* gun = gunSprite(gunId);
    engine::Sprite* flash = gunFlash(gunId);
    const battle::Gun* gunRow = battle::gunById(gunId);
    if (!gun || !gunRow) return;
    const battle::GunAnimation a = battle::gunAnimation(gunId);
    MyApp::sharedInstance()->playSound(gunRow->fireSound);
    // Just the firing animation is stopped, by its tag, so the gun goes on following the finger.
    // The callback goes with it: in a burst faster than the animation, runFireCallBack waits for
    // the last shot.
    gun->stopActionByTag(kGunFireTag);
    engine::Action* fire = battle::then(battle::animateFrames(a.gunFrames, a.gunFrameSeconds, a.gunLoops),
                                        [this, gun] { runFireCallBack(gun); });
    fire->setTag(kGunFireTag);
    gun->runAction(fire);
    // A flash still playing is left to finish, so quick shots do not keep throwing it back to its
    // first frame.
    if (flash && flash->getNumberOfRunningActions() == 0)
        flash->runAction(battle::animateFrames(a.flashFrames, a.flashFrameSeconds));
    if (a.jitter) shakeBgOfJiatelin();
}

void PlayLayer::runFireCallBack(engine::Node*) {
    // Looks up the gun current now, which need not be the one that fired.
    engine::Sprite* gun = gunSprite(gunId);
    engine::Sprite* flash = gunFlash(gunId);
    if (const battle::Gun* gunRow = battle::gunById(gunId); gunRow && gun) gun->setDisplayFrameName(gunRow->idleFrame);
    if (flash) {
        flash->stopAllActions();
        flash->setDisplayFrameName(battle::kIdleFlashFrame);
    }
    runCollimatorShake(crosshair);
    // Reloading waits for the animation's end because insteadBullet stops the gun's actions;
    // started from runFire, it would cut off the last shot's frames.
    if (battle::reloadsAfterShotAnimation(attempt.bulletNum)) insteadBullet();
    if (levelNumber == 1 && attempt.tipShotCount == 5) showTips_1_gun();
}

// ---------------------------------------------------------------- what a shot hits

bool PlayLayer::shootLeiOn(engine::Vec2 aim) {
    // The loop walks a copy, so taking a grenade out of the live list does not disturb it.
    const auto grenades = enemyGrenades->snapshot();
    // The test comes before the decrement: with three grenades i runs 2, 1, 0, and with none the
    // body is skipped, with no unsigned wrap inside it. The latest added is tried first.
    for (size_t i = grenades.size(); i-- > 0;) {
        engine::Sprite* grenade = grenades[i].get();
        // In the grenade's own space the picture is a plain box from (0, 0), wherever the grenade
        // is on the screen.
        const engine::Vec2 local = grenade->convertToNodeSpace(aim);
        const engine::Size size = grenade->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) continue;
        battle::trace::shot(gunId, aim.x, aim.y, targetName(battle::ShotTarget::Grenade));
        enemyGrenades->remove(grenade);
        removeSprite(grenade);
        showFireParticle(aim.x, aim.y, 4);
        return true;
    }
    return false;
}

// A shot stopped by cover harms nothing, but returning true keeps it from reaching the enemies.
bool PlayLayer::shootObstacle(engine::Vec2 aim) {
    // Level 1's cover is on backdrop 1; every other level tests backdrop 2's, where it stands now.
    if (!battle::coverStopsShot(levelNumber, viewBackdrop()->convertToNodeSpace(aim))) return false;
    battle::trace::shot(gunId, aim.x, aim.y, targetName(battle::ShotTarget::Cover));
    return true;
}

bool PlayLayer::shootEnemyOn(engine::Vec2 aim) {
    // Newest first; a soldier not yet out of cover, the green creature and a miss let the shot through.
    const auto list = enemies->snapshot();
    Enemy* enemy = nullptr;
    battle::EnemyHit hit;
    for (size_t i = list.size(); i-- > 0 && !enemy;) {
        Enemy* e = list[i].get();
        hit = battle::resolveEnemyHit(
            {e->getKind(), e->getIsStanding(), e->getIsExposed(), e->getHealth(), e->convertToNodeSpace(aim)}, gunId);
        // Setting enemy ends the loop, so hit still holds the result for this soldier and not for
        // one tried later.
        if (hit.took) enemy = e;
    }
    if (!enemy) return false;
    battle::trace::shot(gunId, aim.x, aim.y, targetName(battle::ShotTarget::Enemy));

    const int kind = enemy->getKind();
    // The rules decide what counts as a hit, apart from whether it kills, so this comes before the
    // two cases part.
    if (hit.countsHit) ++attempt.hitCount;
    if (!hit.kills) {
        enemy->hurt(hit.damage);
        enemy->zhongdan();
        battle::trace::hit(kind, hit.zone == battle::Zone::Head ? "head" : "body", hit.damage);
        return true;
    }
    // Reached by killing shots alone: a wound returns above without adding to the score.
    attempt.score += hit.score;
    setFenshuNum(attempt.score);
    if (kind == battle::kRedCreature) {
        // The red creature's kill counts no hit and leaves the announcer alone.
        battle::trace::kill(kind, "body");
        removeEnemy(enemy);
        return true;
    }
    if (hit.headshot) {
        ++attempt.headshotCount;
        battle::trace::kill(kind, "head");
        showBaoTou(true);
        // The blood is shown while the enemy is still in play; removeEnemy comes last because the
        // enemy is used up to that point.
        enemy->showBlood(true);
    } else {
        battle::trace::kill(kind, "body");
        MyApp::sharedInstance()->playSound(battle::kBodyKillSound);
        enemy->showBlood(false);
        showBaoTou(false);
    }
    removeEnemy(enemy);
    return true;
}

void PlayLayer::showBaoTou(bool headshot) {
    MyApp* app = MyApp::sharedInstance();
    app->playSound(battle::kAnnouncerSound);
    // The streak lives in the attempt and is told of both kinds of kill, so call this once per
    // kill: its answer gives the picture and, where there is one, the voice.
    const battle::Announcement a = headshot ? attempt.headshotStreak.headshotKill() : attempt.headshotStreak.bodyKill();
    if (a.voice) app->playSound(a.voice);
    engine::Sprite* picture = engine::Sprite::create(a.picture);
    // The sounds have already been played, so a missing picture costs the picture alone.
    if (!picture) return;
    picture->setPosition(battle::kAnnouncementX, battle::kAnnouncementY);
    picture->setScale(battle::kAnnouncementStartScale);
    addChild(picture, battle::kAnnouncementZ);
    picture->runAction(engine::Sequence::create({
        engine::ScaleTo::create(battle::kAnnouncementScaleSeconds, battle::kAnnouncementPeakScale),
        engine::ScaleTo::create(battle::kAnnouncementScaleSeconds, 1.0f),
        engine::FadeTo::create(battle::kAnnouncementFadeSeconds, uint8_t(battle::kAnnouncementFadeOpacity)),
        engine::CallFuncN::create([this](engine::Node* n) { removeSprite(n); }),
    }));
}

void PlayLayer::showSpark(float x, float y) {
    engine::Sprite* spark = engine::Sprite::createWithSpriteFrameName("dandao_1.png");
    if (!spark) return;
    spark->setPosition(x, y);
    addChild(spark, kSparkZ);
    // Three frames of 0.1 s each, so the spark removes itself after 0.3 s.
    spark->runAction(battle::then(battle::animateFrames(battle::numberedFrames("dandao_%d.png", 1, 3), 0.1f),
                                  [this, spark] { removeSprite(spark); }));
}

void PlayLayer::showFireParticle(float x, float y, int count) {
    for (int i = 0; i < count; ++i) {
        engine::ParticleFire* fire = engine::ParticleFire::create();
        if (!fire) return;
        fire->setLife(0.8f);
        fire->setLifeVar(0.2f);
        fire->setSpeed(250);
        fire->setSpeedVar(10);
        fire->setStartSize(65);
        // The emitters stand 8 apart. With a count of 4 the integer half is 2, which puts them at
        // x - 16, x - 8, x and x + 8.
        fire->setPosition(x - float(count / 2) * 8 + 8 * float(i), y);
        // Once stopped and burnt out, the emitter disposes of itself.
        fire->setAutoRemoveOnFinish(true);
        addChild(fire, kFireBurstZ);
        // Emission stops after 0.6 s, and the particles already out live 0.8 s give or take 0.2,
        // so the burst is gone after about 1.6 s.
        fire->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.6f),
                                      engine::CallFuncN::create([this](engine::Node* n) { removeParticle(n); })}));
    }
}

// Stops the emission without taking the node off, which lets the last particles burn out. A node
// that is not a particle system is ignored.
void PlayLayer::removeParticle(engine::Node* node) {
    if (auto* fire = dynamic_cast<engine::ParticleSystem*>(node)) fire->stopSystem();
}

// ---------------------------------------------------------------- aiming

void PlayLayer::moveGun(engine::Touch* touch) { followFinger(touch->getLocation().x); }

void PlayLayer::followFinger(float fingerX) {
    engine::Sprite* gun = gunSprite(gunId);
    if (!gun) return;
    // The previous follow is replaced, not joined, so fast moves do not leave several moves
    // pulling at the gun; the firing animation has its own tag and runs on.
    gun->stopActionByTag(kGunMoveTag);
    engine::Action* follow =
        engine::MoveTo::create(battle::kGunFollowSeconds, engine::Vec2(battle::gunX(fingerX), gun->getPositionY()));
    follow->setTag(kGunMoveTag);
    gun->runAction(follow);
}

void PlayLayer::focusEnemy(float x, float y) {
    const auto list = enemies->snapshot();
    // There is no early exit: each enemy gets its own answer, so one aim point can show one bar
    // and hide another.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Enemy* enemy = it->get();
        engine::Sprite* frame = enemy->getHealthBarFrame();
        if (!frame) continue;
        const engine::Vec2 local = enemy->convertToNodeSpace(engine::Vec2(x, y));
        switch (battle::focusOf(enemy->getKind(), battle::poseOf(enemy->getIsStanding()), local)) {
        case battle::Focus::Show: frame->setVisible(true); break;
        case battle::Focus::Hide: frame->setVisible(false); break;
        // Leave keeps the bar as an earlier aim set it.
        case battle::Focus::Leave: break;
        }
    }
}

// Keeps itself going: each leg ends by calling this again, until something stops the crosshair's
// actions, as aimAt does.
void PlayLayer::runCollimatorShake(engine::Node*) {
    crosshair->stopAllActions();
    const float time = battle::driftSeconds(r());
    // Separate variables fix the order of the two draws; as two calls in one argument list, C++
    // would leave that order open.
    const double r1 = r(), r2 = r();
    // Targets are taken around the stored aim and not the crosshair's present place, so the drift
    // does not wander off step by step.
    const engine::Vec2 to = battle::driftTarget(engine::Vec2(attempt.aimX, attempt.aimY), r1, r2);
    crosshair->runAction(
        engine::Sequence::create({engine::MoveTo::create(time, to),
                                  engine::CallFuncN::create([this](engine::Node* n) { runCollimatorShake(n); })}));
}

// ---------------------------------------------------------------- views and shakes

engine::Sprite* PlayLayer::viewBackdrop() const { return levelNumber == 1 ? backdrop1.get() : backdrop2.get(); }

// The view is recorded and traced even when it has no centre; the empty result then tells both
// callers to leave the backdrop where it is.
std::optional<engine::Vec2> PlayLayer::enterView(int view) {
    attempt.viewPos = view;
    battle::trace::view(view);
    const auto centre = battle::viewCentre(view);
    // A pan or shake still running would fight the new move, or pull the backdrop off the place
    // setSwitchView gives it.
    if (centre) viewBackdrop()->stopAllActions();
    return centre;
}

void PlayLayer::switchView(int view) {
    if (const auto centre = enterView(view))
        viewBackdrop()->runAction(engine::MoveTo::create(battle::kViewMoveSeconds, *centre));
}

// Jumps to the view at once, where switchView glides there.
void PlayLayer::setSwitchView(int view) {
    if (const auto centre = enterView(view)) viewBackdrop()->setPosition(*centre);
}

// Runs without end, one random step after another, until shakeCallback or another stop of the
// backdrop's actions breaks the chain.
void PlayLayer::shakeBg(engine::Node*) {
    engine::Sprite* bg = getBg();
    // Worked out anew at each step, so a change of view is picked up by the next one, and the
    // steps stay around the resting place instead of adding up.
    const engine::Vec2 rest = battle::shakeRest(levelNumber, attempt.viewPos);
    bg->stopAllActions();
    const float time = battle::shakeStepSeconds(r());
    const double r1 = r(), r2 = r();
    bg->runAction(engine::Sequence::create({engine::MoveTo::create(time, battle::shakeStep(rest, r1, r2)),
                                            engine::CallFuncN::create([this](engine::Node* n) { shakeBg(n); })}));
}

void PlayLayer::shakeCallback(engine::Node*) {
    engine::Sprite* bg = getBg();
    bg->stopAllActions();
    // The shake can be stopped in mid-step, so the backdrop is put back to its resting place
    // outright.
    bg->setPosition(battle::shakeRest(levelNumber, attempt.viewPos));
}

void PlayLayer::shakeBgOfJiatelin() {
    engine::Sprite* bg = getBg();
    const engine::Vec2 rest = battle::shakeRest(levelNumber, attempt.viewPos);
    // With an automatic gun the next shot may come during the last one's jitter; this drops the
    // old steps, their closing callback included, and starts a full new set.
    bg->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < battle::kJitterSteps; ++i) {
        const float time = battle::jitterStepSeconds(r());
        const double r1 = r(), r2 = r();
        steps.push_back(engine::MoveTo::create(time, battle::jitterStep(rest, r1, r2)));
    }
    // Must stay the last step: it returns the backdrop to rest, which would otherwise keep the
    // offset of the final random step.
    steps.push_back(engine::CallFuncN::create([this](engine::Node* n) { shakeBgOfJiatelinCallback(n); }));
    bg->runAction(engine::Sequence::create(steps));
}

void PlayLayer::shakeBgOfJiatelinCallback(engine::Node*) { shakeCallback(getBg()); }
