// The battle layer: the player's two area weapons. A grenade leaves the hand in place of the gun and
// a second later blows up in the middle of the field; an air strike rains seven blasts over it. Both
// sweep the field three times (every enemy dies, exposed or not, and every enemy grenade in flight
// goes without harm), shake the backdrop and vibrate the device; neither gives score.
//
// The sweeps and shakes are actions and timers of the battle layer: they freeze with the battle and a
// level reset cancels them.
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myLoading.h"
#include "battle/rules/AreaWeapons.h"
#include "battle/rules/Frames.h"
#include "battle/rules/Guns.h"
#include "battle/rules/PlayerHealth.h"
#include "engine/Random.h"
#include "records/Weapon.h"

using namespace playlayer;

namespace {

// Adds d to the catalogue's grenade stock and saves it at once (on the store's thread: the frame goes on).
void addToStoredGrenades(int d) {
    Weapon* grenade = Weapon::getGrenade();
    if (!grenade) return;
    grenade->diffRemainNum(d);
    grenade->saveInBackground();
}

// Runs `fn` on the battle layer `after` seconds from now (tagged, so a reset finds it).
void later(engine::Node* layer, float after, int tag, std::function<void()> fn) {
    engine::Action* a =
        engine::Sequence::create({engine::DelayTime::create(after), engine::CallFunc::create(std::move(fn))});
    a->setTag(tag);
    layer->runAction(a);
}

}  // namespace

// ---------------------------------------------------------------- grenade

void PlayLayer::button_Shoulei_callBack(engine::Ref*) {
    // Under a result panel the battle is over; under any other dimmed overlay only the grenade hint
    // (the green creature's talk) lets the button through.
    const battle::Verdict verdict = verdictFor(battle::Input::GrenadeButton);
    if (verdict == battle::Verdict::Ignore) return;
    if (verdict == battle::Verdict::PressAfterGrenadeHint) hideTipsForLei();
    stopInsteadBullet();
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    const battle::StockPress press = battle::pressGrenade(grenadeCount);
    setShouleiNum(press.stock);
    if (!press.fires) {
        addToStoredGrenades(battle::kGrenadeRestock);
        battle::trace::grenade("restock", grenadeCount);
        return;
    }
    addToStoredGrenades(-1);
    battle::trace::grenade("throw", grenadeCount);
    runShoulei();
}

void PlayLayer::runShoulei() {
    engine::Sprite* gun = gunSprite(gunId);
    if (!gun) return;
    attempt.grenadeInHand = true;
    attempt.throwingGun = gunId;
    gun->stopAllActions();
    for (int g = 1; g <= 4; ++g) {
        engine::Sprite* flash = gunFlash(g);
        flash->stopAllActions();
        flash->setDisplayFrameName(battle::kIdleFlashFrame);
    }
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : battle::numberedFrames("shoulei_%d.png", 1, battle::kPlayerThrowFrames))
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::shared().spriteFrameByName(name)) frames.push_back(f);
    engine::Action* hand =
        engine::Sequence::create({frames.empty() ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(
                                                       battle::kPlayerThrowFrames * battle::kPlayerThrowFrameSeconds))
                                                 : engine::Animate::create(engine::Animation::createWithSpriteFrames(
                                                       frames, battle::kPlayerThrowFrameSeconds)),
                                  engine::CallFuncN::create([this](engine::Node* n) { runShouleiCallback(n); })});
    hand->setTag(kGrenadeThrowTag);
    gun->runAction(hand);
}

void PlayLayer::endGrenadeThrow() {
    if (engine::Sprite* gun = gunSprite(attempt.throwingGun)) {
        gun->stopActionByTag(kGrenadeThrowTag);
        gun->setDisplayFrameName(battle::gunById(attempt.throwingGun)->idleFrame);
    }
    attempt.throwingGun = 0;
    attempt.grenadeInHand = false;
}

void PlayLayer::runShouleiCallback(engine::Node*) {
    endGrenadeThrow();
    battle::trace::grenade("blast", grenadeCount);

    showFireParticle(battle::kGrenadeBlastPoint.x, battle::kGrenadeBlastPoint.y, battle::kGrenadeBlastCount);
    engine::Sprite* bg = getBg();
    shakeBg(bg);
    later(this, battle::kGrenadeShakeSeconds, kShakeStopTag, [this, bg] { shakeCallback(bg); });
    dieOutAllEnemy(this);
    for (size_t i = 1; i < battle::kGrenadeSweeps.size(); ++i)
        later(this, battle::kGrenadeSweeps[i], kSweepTag, [this] { dieOutAllEnemy(this); });
    MyApp::sharedInstance()->playSound(battle::kGrenadeBlastSound);
    if (gameLayer) gameLayer->vibrate(battle::kVibrateMs);
}

// ---------------------------------------------------------------- air strike

void PlayLayer::button_Huoli_callBack(engine::Ref*) {
    const battle::Verdict verdict = verdictFor(battle::Input::AirStrikeButton);
    if (verdict == battle::Verdict::Ignore) return;
    if (verdict == battle::Verdict::PressAfterAirStrikeHint) hideTipsForBoom();
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    const battle::StockPress press = battle::pressAirStrike(airStrikeCount);
    setHongzaNum(press.stock);
    if (!press.fires) {
        battle::trace::airStrike("restock", airStrikeCount);
        return;
    }
    battle::trace::airStrike("launch", airStrikeCount);
    runHongza();
}

void PlayLayer::runHongza() {
    attempt.airStrikeRunning = true;
    // Each strike has its own timer, so a second one called during the first rains its own blasts.
    const std::string key = "showHuoyanForHongza_" + std::to_string(++airStrikeSerial);
    schedule(
        key, [this](float dt) { showHuoyanForHongza(dt); }, battle::kAirStrikeBlastSeconds,
        battle::kAirStrikeBlasts - 1);
    dieOutAllEnemy(this);
    for (size_t i = 1; i < battle::kAirStrikeSweeps.size(); ++i)
        later(this, battle::kAirStrikeSweeps[i], kSweepTag, [this] { dieOutAllEnemy(this); });
    engine::Sprite* bg = getBg();
    shakeBg(bg);
    later(this, battle::kAirStrikeShakeSeconds, kShakeStopTag, [this, bg] {
        shakeCallback(bg);
        attempt.airStrikeRunning = false;
    });
    MyApp::sharedInstance()->playSound(battle::kAirStrikeSound);
    if (gameLayer) gameLayer->vibrate(battle::kVibrateMs);
}

void PlayLayer::showHuoyanForHongza(float) {
    const double r1 = engine::randomFraction();
    const double r2 = engine::randomFraction();
    const engine::Vec2 at = battle::airStrikeBlastPoint(r1, r2);
    showFireParticle(at.x, at.y, battle::kAirStrikeBlastCount);
}

// ---------------------------------------------------------------- the field

void PlayLayer::dieOutAllEnemy(engine::Node*) {
    removeAllLeiInArray();
    // Over a copy, newest first: each death changes the list.
    const auto list = enemies->snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        battle::trace::kill((*it)->getKind(), "blast");
        removeEnemy(it->get());
    }
}

void PlayLayer::removeAllEnemy() {
    enemies->clear();
    // Every enemy node on the three backdrops goes, dying ones included, with their call-backs stopped,
    // and so do their muzzle flashes and blood: nothing of this attempt may report into the next.
    for (engine::Sprite* bg : {backdrop1.get(), backdrop2.get(), backdrop3.get()}) {
        const std::vector<engine::Node*> children = bg->getChildren();
        std::vector<engine::RefPtr<engine::Node>> doomed;
        for (engine::Node* child : children)
            if (dynamic_cast<Enemy*>(child) || child->getTag() == enemy::kBackdropEffectTag) doomed.emplace_back(child);
        for (auto& node : doomed) node->removeFromParentAndCleanup(true);
    }
}

// ---------------------------------------------------------------- grants

void PlayLayer::grantGrenades(int n) {
    setShouleiNum(grenadeCount + n);
    addToStoredGrenades(n);
    battle::trace::grenade("grant", grenadeCount);
}

void PlayLayer::grantAirStrikes(int n) {
    setHongzaNum(airStrikeCount + n);
    battle::trace::airStrike("grant", airStrikeCount);
}
