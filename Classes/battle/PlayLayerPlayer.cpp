// The battle layer: the player's health, the red corner flashes, the low-health warning and breathing,
// and the enemy grenades flying at the player. The numbers are the rules' (battle/rules/PlayerHealth.h).
#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/FrameActions.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/rules/PlayerHealth.h"

using namespace playlayer;

// Takes one hit on the player. The rules work out the outcome from the health, the damage and
// whether the level is already won, and setXueNum then applies the new health. The corner flash
// and any health tip come first, so a hit that ends the level shows them too.
void PlayLayer::hurtXue(int damage) {
    showBlood();
    if (battle::healthTipDue(levelNumber, healthTipShown)) showTips_3_life();
    const battle::PlayerHit hit = battle::hitPlayer(attempt.playerHealth, damage, attempt.levelWon);
    battle::trace::playerHit(damage, hit.health);
    // Health goes to 0 before the panel comes up: setXueNum may open the low-health talk, which
    // showLose then hides. In the other order the talk would cover the panel and its freeze would
    // stop the panel's slide.
    if (hit.lost) {
        setXueNum(0);
        showLose();
        return;
    }
    if (hit.hitSound) MyApp::sharedInstance()->playSound(battle::kPlayerHitSound);
    setXueNum(hit.health);
}

// Stores the health and brings all that depends on it into line: warning, breathing loop, talk and
// bar. Writing attempt.playerHealth directly would leave these showing the old value.
void PlayLayer::setXueNum(int health) {
    attempt.playerHealth = health;
    lowHealthWarning->setVisible(battle::isLowHealth(health));
    // An id of -1 means that no breathing loop is playing. The id must be kept while the loop
    // runs, since stopSound needs it.
    const bool playing = pantingSoundId != -1;
    switch (battle::breathingChange(health, playing)) {
    case battle::Breathing::Start:
        pantingSoundId = int(MyApp::sharedInstance()->playSound(battle::kBreathingSound, true));
        break;
    case battle::Breathing::Stop:
        MyApp::sharedInstance()->stopSound(unsigned(pantingSoundId));
        pantingSoundId = -1;
        break;
    case battle::Breathing::Keep: break;
    }
    // Both flags are set before the talk opens, so a later hit in the same attempt tells the rules
    // that the talk has been shown.
    if (battle::lowHealthTalkDue(levelNumber, health, attempt.lowHealthTalkShown)) {
        attempt.lowHealthTalkShown = true;
        attempt.airStrikeHintDue = true;
        showTalk(battle::kLowHealthTalkKey);
    }
    // The old run is stopped first, or two ProgressTo actions would pull the bar towards different
    // values.
    playerHealthBar->stopAllActions();
    const float shown = battle::healthBarPercent(health);
    if (battle::healthBarJumps(health))
        playerHealthBar->setPercentage(shown);
    else
        playerHealthBar->runAction(engine::ProgressTo::create(battle::kHealthBarSeconds, shown));
}

// Adds a flash in each of the four corners, tags 0 to 3. Each one brightens, holds and dims for
// one step apiece, then removes itself by pointer, so an overlapping flash with the same tag is
// left alone.
void PlayLayer::showBlood() {
    for (int tag = 0; tag < 4; ++tag) {
        engine::Sprite* corner = engine::Sprite::createWithSpriteFrameName(battle::kCornerFlashFrame);
        if (!corner) return;
        const battle::CornerFlash place = battle::cornerFlash(tag, corner->getContentSize());
        corner->setPosition(place.centre);
        corner->setFlipX(place.flipX);
        corner->setFlipY(place.flipY);
        corner->setOpacity(uint8_t(battle::kCornerFlashDimOpacity));
        addChild(corner, battle::kCornerFlashZ, kFirstCornerFlashTag + tag);
        const float step = battle::kCornerFlashStepSeconds;
        corner->runAction(engine::Sequence::create({
            engine::FadeTo::create(step, 255),
            engine::DelayTime::create(step),
            engine::FadeTo::create(step, uint8_t(battle::kCornerFlashDimOpacity)),
            engine::CallFuncN::create([this](engine::Node* n) { removeSprite(n); }),
        }));
    }
}

// ---------------------------------------------------------------- enemy grenades

void PlayLayer::runLeiAct(float x, float y) {
    // Without a picture there is no grenade and no damage either, because the hit comes from the
    // landing callback.
    engine::Sprite* grenade = engine::Sprite::create(battle::kEnemyGrenadePicture);
    if (!grenade) return;
    battle::trace::enemyGrenade(x, y);
    grenade->setPosition(x, y);
    grenade->setScale(battle::kEnemyGrenadeStartScale);
    addChild(grenade, battle::kEnemyGrenadeZ);
    const float flight = battle::kEnemyGrenadeFlightSeconds;
    // The jump and the growth to full scale last equally long, so both end as the grenade lands.
    // The landing belongs to the grenade's own action, so removing the grenade in flight also
    // cancels its damage.
    grenade->runAction(battle::then(engine::Spawn::create({engine::JumpTo::create(flight, battle::kEnemyGrenadeLanding,
                                                                                  battle::kEnemyGrenadeJumpHeight, 1),
                                                           engine::ScaleTo::create(flight, 1.0f)}),
                                    [this, grenade] { runLeiActCallback(grenade); }));
    // The incoming-grenade tip, once per run: its delay runs on the grenade, so a grenade shot down
    // or cleared first takes it along.
    if (enemyGrenadeTipDue)
        grenade->runAction(
            battle::after(battle::kEnemyGrenadeTipDelaySeconds, [this, grenade] { showTips_enemyLei(grenade); }));
    addLeiInArray(grenade);
}

void PlayLayer::runLeiActCallback(engine::Node* sprite) {
    // Holds the grenade until this method returns, as leaving the list and the layer may drop its
    // last other references.
    engine::RefPtr<engine::Node> keep(sprite);
    if (auto* grenade = dynamic_cast<engine::Sprite*>(sprite)) enemyGrenades->remove(grenade);
    removeSprite(sprite);
    hurtXue(battle::kEnemyGrenadeDamage);
    showFireParticle(battle::kEnemyGrenadeBlast.x, battle::kEnemyGrenadeBlast.y, battle::kEnemyGrenadeBlastCount);
    shakeCallback(getBg());
    shakeBg(getBg());
    // shakeBg restarts itself without end, so this delayed call is what stops it. It runs on the
    // layer because the grenade is already gone.
    runAction(battle::after(battle::kEnemyGrenadeShakeSeconds, [this] { shakeCallback(getBg()); }));
    MyApp::sharedInstance()->playSound(battle::kGrenadeBlastSound);
    if (gameLayer) gameLayer->vibrate(battle::kVibrateMs);
}

void PlayLayer::addLeiInArray(engine::Sprite* grenade) {
    if (grenade) enemyGrenades->add(grenade);
}

void PlayLayer::removeAllLeiInArray() {
    // Walks a snapshot, so the loop does not depend on the list staying unchanged while sprites
    // are removed.
    for (const auto& grenade : enemyGrenades->snapshot()) removeSprite(grenade.get());
    enemyGrenades->clear();
}

// Counts grenades in flight plus enemies in the middle of a throw: two flying and one being thrown
// give 3.
int PlayLayer::getLeiInScreenNum() const {
    int n = int(enemyGrenades->count());
    for (const auto& e : *enemies)
        if (e->getIsThrowingGrenade()) ++n;
    return n;
}
