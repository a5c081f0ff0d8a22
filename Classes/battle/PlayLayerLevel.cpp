// The battle layer: level start, level file, waves, releases into openings, deaths, level end, rest().
#include <vector>

#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/EnemyLocal.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myDialog.h"
#include "battle/rules/Aiming.h"
#include "battle/rules/PlayerHealth.h"
#include "records/Weapon.h"

using namespace playlayer;

namespace {
double randomDraw() { return engine::randomFraction(); }
}  // namespace

// ---------------------------------------------------------------- level start

void PlayLayer::loadingOver() {
    battle::trace::levelStart(levelNumber);
    for (engine::Sprite* bg : {backdrop1.get(), backdrop2.get(), backdrop3.get()}) bg->setVisible(false);
    const battle::LevelSetup& setup = battle::levelSetup(levelNumber);
    backdropOf(setup.battlefield)->setVisible(true);
    if (setup.forcedGun) {
        // The level's own gun, also the equipped one from now on (weapon type = gun id - 1).
        setGun(setup.forcedGun);
        Weapon::setEquipedWeapon(static_cast<Weapon::Type>(setup.forcedGun - 1));
    }
    if (setup.startView) setSwitchView(setup.startView);
    setTotalBoNum();
    setEnemyTotalNum(enemyTotalNum);
    setEnemyDieNum(0);
    makeEnemies();
    MyApp::sharedInstance()->playMusic(Res::sound::s_playBg, true);
    if (setup.openingTalk) showTalk(setup.openingTalk);
    if (setup.recordCode >= 0 && gameLayer) gameLayer->dateRec(setup.recordCode, -1);
    setShouleiNum(Weapon::getGrenade()->getRemainNum());
}

void PlayLayer::setTotalBoNum() {
    if (battle::isEndless(levelNumber)) return;
    // Read once per attempt; a missing file or key is logged and leaves an empty plan or the defaults.
    levelPlan = battle::loadLevelPlan(levelNumber);
    attempt.waveCount = levelPlan.waveCount();
    enemyTotalNum = levelPlan.enemyTotal;
}

// ---------------------------------------------------------------- waves

void PlayLayer::makeEnemies(int) {
    if (battle::isEndless(levelNumber)) {
        schedule(
            kBatchTimer, [this](float) { makeEnemy(); }, kBatchInterval, kBatchSize - 1, kBatchInterval);
        attempt.enemiesPending += kBatchSize;
        return;
    }
    if (levelNumber == 3 && attempt.currentWave == 3 && !attempt.bigZombieShown) {
        showGreenPeComeout();
        return;
    }
    const int n = ++attempt.currentWave;
    const battle::WavePlan* wave = levelPlan.wave(n);
    if (!wave) return;  // past the last wave (or no level file): nothing more comes
    battle::trace::wave(n);
    if (const int view = battle::viewForWave(levelNumber, n)) switchView(view);

    attempt.enemiesPending += wave->enemyCount;
    for (double t : battle::releaseTimes(*wave, randomDraw)) {
        engine::Action* release = engine::Sequence::create(
            {engine::DelayTime::create(float(t)), engine::CallFunc::create([this] { makeEnemy(); })});
        release->setTag(kReleaseTag);
        runAction(release);
    }

    if (n == battle::levelSetup(levelNumber).talkWave)
        scheduleOnce(
            kLevel5TalkTimer, [this](float dt) { timerForShowTalk(dt); }, kLevel5TalkDelay);
    if (levelNumber == 1 && n == 4) showTips_2_boom();
    // A wave that releases nothing would never end: the next one follows at once.
    if (wave->enemyCount <= 0 && attempt.enemiesPending <= 0) makeEnemies();
}

void PlayLayer::retryRelease() {
    engine::Action* retry = engine::Sequence::create(
        {engine::DelayTime::create(kReleaseRetry), engine::CallFunc::create([this] { makeEnemy(); })});
    retry->setTag(kReleaseTag);
    runAction(retry);
}

void PlayLayer::makeEnemy() {
    const int b = battle::battlefieldOf(levelNumber);
    engine::Sprite* backdrop = getBg();
    int kind = 0, opening = 0;
    if (battle::isEndless(levelNumber)) {
        opening = getEmptyKouID(b, 2);
        kind = opening > 0 ? getEnemyIDForKou(opening) : -1;
        if (opening <= 0 || kind <= 0) {
            engine::log("makeEnemy: no free opening in level %d; trying again shortly", levelNumber);
            retryRelease();
            return;
        }
    } else {
        const battle::WavePlan* wave = levelPlan.wave(attempt.currentWave);
        const std::array<float, 5> weights = wave ? wave->kindWeight : std::array<float, 5>{};
        const double r = randomDraw();
        const battle::Release release =
            battle::chooseRelease(b, attempt.viewPos, weights, r, getRedPeNum() > 0, attempt.openings, randomDraw);
        kind = release.kind;
        opening = release.opening;
        if (kind != 5 && opening <= 0) {
            engine::log("makeEnemy: no free opening in view %d of level %d; trying again shortly", attempt.viewPos,
                        levelNumber);
            retryRelease();
            return;
        }
    }
    Enemy* enemy = Enemy::createEnemy(b, kind, opening, backdrop, this);
    if (!enemy) {
        // A missing frame: nothing starts, and the release is tried again like one that found no opening.
        retryRelease();
        return;
    }
    if (kind == 5) {
        enemy->runShenghuaRedAct();
    } else {
        enemy->runEnemyAct();
        setOpeningOccupied(opening, true);
    }
}

void PlayLayer::addEnemyArray(Enemy* enemy) {
    if (enemy && !enemies->contains(enemy)) enemies->add(enemy);
}

void PlayLayer::removeEnemy(Enemy* enemy) {
    if (!enemy || !enemies->contains(enemy)) return;
    engine::RefPtr<Enemy> keep(enemy);
    enemies->remove(enemy);
    enemy->runEnemyDie();
    ++attempt.killCount;
}

int PlayLayer::getRedPeNum() const {
    int n = 0;
    for (const auto& e : *enemies)
        if (e->getKind() == 5) ++n;
    return n;
}

// ---------------------------------------------------------------- deaths and level end

void PlayLayer::enemyDieActOver(int opening, int kind) {
    setOpeningOccupied(opening, false);
    const int d = enemyDieNum + 1;
    setEnemyDieNum(d);
    --attempt.enemiesPending;
    battle::trace::enemyGone(kind, opening);
    if (!battle::isEndless(levelNumber) && d >= enemyTotalNum) {
        showWin();
        return;
    }
    if (attempt.enemiesPending <= 0) makeEnemies();
}

void PlayLayer::enemyShenghuaDieOver() { makeEnemies(); }

// ---------------------------------------------------------------- clearing

void PlayLayer::removeSprite(engine::Node* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
}

void PlayLayer::rest() {
    // A fresh attempt first; then the nodes of the old one go (a throw, a reload or a shot cut short
    // leaves no gun out of place: restGun puts all four at rest).
    attempt = Attempt{};
    restGun();
    removeAllEnemy();
    hideLose();
    hideWin();
    // The overlays of the attempt: the dim layer, the talk, the tips, the air-strike tip's hand, the
    // hold-on message, the green creature's silhouette.
    dimLayer->setVisible(false);
    talkDialog->setVisible(false);
    if (getChildByTag(kAirStrikeHandTag)) removeChildByTag(kAirStrikeHandTag);
    if (getChildByTag(kSilhouetteTag)) removeChildByTag(kSilhouetteTag);
    greenSilhouette = nullptr;
    hideLevTips();
    enemyGrenadeTip->setVisible(false);
    holdOnLabel->setVisible(false);
    removeAllLeiInArray();
    if (isStopShown()) {
        exitLayer->setVisible(false);
        battle::trace::resume();
    }

    // The HUD shows the fresh attempt.
    setXueNum(attempt.playerHealth);
    setFenshuNum(attempt.score);
    playerHealthBar->stopAllActions();
    playerHealthBar->setPercentage(battle::healthBarPercent(battle::kPlayerFullHealth));

    unscheduleAllSelectors();
    stopAllActions();
    engine::Sprite* bg = getBg();
    bg->stopAllActions();
    bg->setScale(1);
    // A battle left frozen (by a result, a tip or the pause) starts the next attempt running.
    kezResumeLayer(this);
}

// ---------------------------------------------------------------- openings

void PlayLayer::initMapHaveEnemyOfKou() { attempt.openings = {}; }

namespace {
// The slot of an opening numbered 1..13, or null.
template <class Openings>
auto* openingSlot(Openings& openings, int opening) {
    return opening >= 1 && opening <= int(openings.size()) ? &openings[size_t(opening - 1)] : nullptr;
}
}  // namespace

void PlayLayer::setOpeningOccupied(int opening, bool occupied) {
    if (int* slot = openingSlot(attempt.openings, opening)) *slot = occupied ? 1 : 0;
}

bool PlayLayer::isOpeningOccupied(int opening) const {
    const int* slot = openingSlot(attempt.openings, opening);
    return slot && *slot > 0;
}

int PlayLayer::getEmptyKouID(int battlefield, int) {
    return battle::getEmptyKouID(battlefield, attempt.viewPos, attempt.openings, randomDraw);
}

int PlayLayer::getEnemyIDForKou(int opening) {
    return battle::getEnemyIDForKou(battle::battlefieldOf(levelNumber), opening, randomDraw());
}
