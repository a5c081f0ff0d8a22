// The battle layer: the guns, their magazines, the reload and the gun change. (The grenade and the air
// strike come with the area weapons.) The numbers are the rules' (battle/rules/Guns.h).
#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/FrameActions.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"

using namespace playlayer;

// Holds the gun's life between shots: taking one up, showing it, dropping it out of sight to
// reload and leaving for the weapons screen. A reload runs as a chain: insteadBullet raises the
// reloading flag and plays an indicator, the indicator's end fills the magazine and lifts the gun,
// and the end of that lift clears the flag. Cancelling it lowers the flag at once, and the
// indicator, still playing, finds it down and just removes itself. The current gun id, the
// magazine count and the flag are shared with the firing code, which starts reloads through
// insteadBullet too.
int PlayLayer::magazineSize(int gun) {
    const battle::Gun* g = battle::gunById(gun);
    return g ? g->magazine : 0;
}

engine::Sprite* PlayLayer::gunSprite(int gun) const {
    switch (gun) {
    case battle::kPistol: return pistolSprite.get();
    case battle::kAK47: return rifleSprite.get();
    case battle::kSniper: return sniperSprite.get();
    case battle::kGatling: return gatlingSprite.get();
    default: return nullptr;
    }
}

engine::Sprite* PlayLayer::gunFlash(int gun) const {
    switch (gun) {
    case battle::kPistol: return pistolFlash.get();
    case battle::kAK47: return rifleFlash.get();
    case battle::kSniper: return sniperFlash.get();
    case battle::kGatling: return gatlingFlash.get();
    default: return nullptr;
    }
}

// A sprite 200 wide and 100 high rests at (700, 42): 800 - 100 across and 50 - 8 up.
engine::Vec2 PlayLayer::gunRestingPlace(engine::Sprite* gun) const {
    const engine::Size size = gun->getContentSize();
    return engine::Vec2(800 - size.width / 2, size.height / 2 - 8);
}

void PlayLayer::setGun(int gun) {
    const int previous = gunId;
    gunId = gun;
    // The loops over the guns need the ids from kPistol to kGatling to be consecutive, each with a
    // case in gunSprite and gunFlash, because the result is used without a null check.
    for (int g = battle::kPistol; g <= battle::kGatling; ++g) gunSprite(g)->setVisible(false);
    battle::trace::gun(gun);
    if (!battle::isGun(gun)) return;
    // Taking up a gun fills its magazine, even when it is the gun already in hand; in that case
    // its sprite and any running action are left alone.
    attempt.bulletNum = magazineSize(gun);
    setBulletNum(attempt.bulletNum);
    // A gun taken up again comes back in place: one put away in the middle of its reload was left
    // below the screen (the reload raises only the gun current when it ends).
    if (gun != previous) restGunSprite(gun);
    gunSprite(gun)->setVisible(true);
    if (gun != previous && gameLayer) gameLayer->battleNeedsChanged();
}

void PlayLayer::restGunSprite(int g) {
    engine::Sprite* gun = gunSprite(g);
    engine::Sprite* flash = gunFlash(g);
    gun->stopAllActions();
    gun->setDisplayFrameName(battle::gunById(g)->idleFrame);
    gun->setPosition(gunRestingPlace(gun));
    flash->stopAllActions();
    flash->setDisplayFrameName(battle::kIdleFlashFrame);
}

void PlayLayer::restGun() {
    // Every gun, not only the current one: a reload or a shot cut short leaves none below the screen
    // or on a firing frame for the next attempt.
    for (int g = battle::kPistol; g <= battle::kGatling; ++g) restGunSprite(g);
    while (engine::Node* indicator = getChildByTag(kReloadIndicatorTag)) removeSprite(indicator);
}

// ---------------------------------------------------------------- reload

void PlayLayer::insteadBullet() {
    // An id that is not a gun's gives null here and the reload does not start, so the flag stays
    // as it was.
    const battle::Gun* gunRow = battle::gunById(gunId);
    engine::Sprite* gun = gunSprite(gunId);
    if (!gunRow || !gun) return;
    attempt.isReloading = true;
    battle::trace::reload();
    MyApp::sharedInstance()->playSound(gunRow->reloadSound);
    engine::Sprite* flash = gunFlash(gunId);
    flash->stopAllActions();
    flash->setDisplayFrameName(battle::kIdleFlashFrame);
    // This ends the firing animation and the sideways follow as well, so the gun drops straight
    // down from its present x.
    gun->stopAllActions();
    gun->runAction(
        engine::MoveTo::create(battle::kReloadDropSeconds, engine::Vec2(gun->getPositionX(), battle::kReloadDropY)));

    engine::Sprite* indicator = engine::Sprite::createWithSpriteFrameName(battle::kReloadIndicatorFrame);
    // The rest of the reload hangs on this node's action, so a missing frame gets an empty sprite
    // instead of ending the reload here with the flag up.
    if (!indicator) indicator = engine::Sprite::create();
    indicator->setPosition(battle::kReloadIndicatorX, battle::kReloadIndicatorY);
    addChild(indicator, battle::kReloadIndicatorZ, kReloadIndicatorTag);
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(battle::kReloadTextFrame)) {
        text->setPosition(indicator->getContentSize().width / 2, battle::kReloadTextOffsetY);
        indicator->addChild(text);
    }
    indicator->runAction(battle::then(
        battle::animateFrames(battle::numberedFrames(battle::kReloadIndicatorFrameFormat, 1, battle::kReloadFrames),
                              battle::kReloadFrameSeconds),
        [this, indicator] { insteadBulletCallback(indicator); }));
}

void PlayLayer::insteadBulletCallback(engine::Node* sprite) {
    removeSprite(sprite);
    if (!attempt.isReloading) return;  // cancelled, or another indicator finished first
    engine::Sprite* gun = gunSprite(gunId);
    if (!gun) return;
    attempt.bulletNum = magazineSize(gunId);
    // The magazine is full from here on, but the flag stays up until the gun has risen.
    gun->stopAllActions();
    gun->runAction(
        battle::then(engine::MoveTo::create(battle::kReloadRiseSeconds,
                                            engine::Vec2(gun->getPositionX(), gun->getContentSize().height / 2)),
                     [this, gun] { insteadBulletCallback_2(gun); }));
    setBulletNum(attempt.bulletNum);
}

// Stopping the gun's actions during the rise means this is not reached; stopInsteadBullet
// therefore lowers the flag itself.
void PlayLayer::insteadBulletCallback_2(engine::Node*) { attempt.isReloading = false; }

// The magazine is not filled, so an empty one stays empty until a new reload runs to its end.
void PlayLayer::stopInsteadBullet() {
    attempt.isReloading = false;
    if (engine::Sprite* gun = gunSprite(gunId)) {
        gun->stopAllActions();
        gun->setPositionY(gun->getContentSize().height / 2);
    }
}

void PlayLayer::button_Huandan_callBack(engine::Ref*) { pressReload(battle::Input::ReloadButton); }

// The button and the key share this path but pass their own input, so the gate can answer each
// differently.
void PlayLayer::pressReload(battle::Input input) {
    if (verdictFor(input) != battle::Verdict::Press) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    insteadBullet();
}

// ---------------------------------------------------------------- gun change

void PlayLayer::button_HuanGun_callBack(engine::Ref*) {
    if (verdictFor(battle::Input::ChangeGunButton) != battle::Verdict::Press) return;
    // Raised before the layer is hidden, so the battle is held when the player returns; the next
    // lifted finger takes it down in ccTouchEndedPlay.
    showTipsHoldon();
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    setVisible(false);
    if (gameLayer) gameLayer->gotoWeaponsWithplay();
}
