// The battle layer: touches, aiming, the crosshair's drift, the health-bar highlight and the views.
// (Firing and hits come with the fight.)
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/EnemyBoxes.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"

using namespace playlayer;

namespace {
// The red creature's health bar shows while the aim is in this box, in its own points.
const engine::Rect kRedFocusBox{152, 7, 132, 228};
}  // namespace

// ---------------------------------------------------------------- touches

bool PlayLayer::ccTouchBeganPlay(engine::Touch* touch) {
    if (isLoadingVisible() || exitLayer->isVisible()) return true;
    if (talkDialog->isVisible()) talkDialog->ccTouchBeganTalk(touch);
    if (grenadeInHand || dimLayer->isVisible() || isReloading) return true;
    const engine::Vec2 p = touch->getLocation();
    crosshair->stopAllActions();
    aimX = p.x;
    aimY = p.y + kCrosshairLift;
    crosshair->setPosition(aimX, aimY);
    focusEnemy(p.x, p.y + kAimLift);
    moveGun(touch);
    return true;
}

void PlayLayer::ccTouchMovedPlay(engine::Touch* touch) {
    if (isLoadingVisible() || exitLayer->isVisible() || dimLayer->isVisible() || talkDialog->isVisible()) return;
    if (grenadeInHand || isReloading) return;
    const engine::Vec2 p = touch->getLocation();
    crosshair->stopAllActions();
    aimX = p.x;
    aimY = p.y + kCrosshairLift;
    crosshair->setPosition(aimX, aimY);
    focusEnemy(p.x, p.y + kAimLift);
    moveGun(touch);
}

void PlayLayer::ccTouchEndedPlay(engine::Touch* touch) {
    if (isLoadingVisible() || exitLayer->isVisible()) return;
    if (holdOnLabel->isVisible()) {
        // Back from the weapons screen: the lifted finger resumes the battle.
        kezResumeLayer(this);
        dimLayer->setVisible(false);
        holdOnLabel->setVisible(false);
        return;
    }
    if (dimLayer->isVisible() || talkDialog->isVisible() || bulletNum < 0 || grenadeInHand || isReloading) return;
    const engine::Vec2 p = touch->getLocation();
    crosshair->stopAllActions();
    aimX = p.x;
    aimY = p.y + kCrosshairLift;
    crosshair->setPosition(aimX, aimY);
    focusEnemy(p.x, p.y + kAimLift);
    moveGun(touch);
    runCollimatorShake(crosshair);
}

// ---------------------------------------------------------------- aiming

void PlayLayer::moveGun(engine::Touch* touch) {
    engine::Sprite* gun = gunSprite(gunId);
    if (!gun) return;
    gun->stopActionByTag(kGunMoveTag);
    engine::Action* follow =
        engine::MoveTo::create(kGunFollowTime, engine::Vec2(touch->getLocation().x + 180, gun->getPositionY()));
    follow->setTag(kGunMoveTag);
    gun->runAction(follow);
}

void PlayLayer::focusEnemy(float x, float y) {
    const auto list = enemies->snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Enemy* enemy = it->get();
        engine::Sprite* frame = enemy->getHealthBarFrame();
        if (!frame || enemy->getKind() == 6) continue;
        const engine::Vec2 local = enemy->convertToNodeSpace(engine::Vec2(x, y));
        bool on = false;
        if (enemy->getKind() == 5) {
            on = kRedFocusBox.containsPoint(local);
        } else {
            const auto head = battle::enemyHeadBox(enemy->getKind(), enemy->getIsStanding());
            const auto body = battle::enemyBodyBox(enemy->getKind(), enemy->getIsStanding());
            on = (head && head->containsPoint(local)) || (body && body->containsPoint(local));
        }
        frame->setVisible(on);
    }
}

void PlayLayer::runCollimatorShake(engine::Node*) {
    crosshair->stopAllActions();
    const float time = 0.4f + 0.3f * float(engine::randomFraction());
    const float x = aimX - 10 + 20 * float(engine::randomFraction());
    const float y = aimY - 10 + 20 * float(engine::randomFraction());
    crosshair->runAction(engine::Sequence::create(
        {engine::MoveTo::create(time, engine::Vec2(x, y)),
         engine::CallFuncN::create([this](engine::Node* n) { runCollimatorShake(n); })}));
}

// ---------------------------------------------------------------- views

engine::Vec2 PlayLayer::viewPoint(int view) const {
    return engine::Vec2(view == 1 ? 600.f : view == 3 ? 200.f : 400.f, 240.f);
}

void PlayLayer::switchView(int view) {
    viewPos = view;
    battle::trace::view(view);
    if (view < 1 || view > 3) return;
    engine::Sprite* bg = levelNumber == 1 ? backdrop1.get() : backdrop2.get();
    bg->stopAllActions();
    bg->runAction(engine::MoveTo::create(kSwitchViewTime, viewPoint(view)));
}

void PlayLayer::setSwitchView(int view) {
    viewPos = view;
    battle::trace::view(view);
    if (view < 1 || view > 3) return;
    engine::Sprite* bg = levelNumber == 1 ? backdrop1.get() : backdrop2.get();
    bg->stopAllActions();
    bg->setPosition(viewPoint(view));
}
