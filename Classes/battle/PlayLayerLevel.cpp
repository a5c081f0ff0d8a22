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
#include "records/Weapon.h"

using namespace playlayer;

namespace {
double randomDraw() { return engine::randomFraction(); }
}  // namespace

// ---------------------------------------------------------------- level start

void PlayLayer::loadingOver() {
    battle::trace::levelStart(levelNumber);
    for (engine::Sprite* bg : {backdrop1.get(), backdrop2.get(), backdrop3.get()}) bg->setVisible(false);
    switch (levelNumber) {
    case 1:
        backdrop1->setVisible(true);
        setGun(3);
        Weapon::setEquipedWeapon(Weapon::kAWM);
        setSwitchView(2);
        break;
    case 2:
        backdrop2->setVisible(true);
        setGun(2);
        Weapon::setEquipedWeapon(Weapon::kAK47);
        setSwitchView(2);
        break;
    case 3:
        backdrop2->setVisible(true);
        Weapon::setEquipedWeapon(Weapon::kGatlingGun);
        setGun(4);
        setSwitchView(3);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        backdrop2->setVisible(true);  // the gun chosen on the weapons screen stays
        setSwitchView(2);
        break;
    default: backdrop3->setVisible(true); break;
    }
    setTotalBoNum();
    setEnemyTotalNum(enemyTotalNum);
    setEnemyDieNum(0);
    makeEnemies();
    MyApp::sharedInstance()->playMusic(Res::sound::s_playBg, true);
    if (levelNumber == 1) showTalk(1008);
    if (levelNumber == 2) showTalk(1010);
    const int code = battle::levelStartRecordCode(levelNumber);
    if (code >= 0 && gameLayer) gameLayer->dateRec(code, -1);
    setShouleiNum(Weapon::getGrenade()->getRemainNum());
}

void PlayLayer::setTotalBoNum() {
    if (levelNumber > 7) return;
    // Read once per attempt; a missing file or key is logged and leaves an empty plan or the defaults.
    levelPlan = battle::loadLevelPlan(levelNumber);
    attempt.waveCount = levelPlan.waveCount();
    enemyTotalNum = levelPlan.enemyTotal;
}

// ---------------------------------------------------------------- waves

void PlayLayer::makeEnemies(int) {
    if (levelNumber > 7) {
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

    if (levelNumber == 5 && n == 6)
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
    if (levelNumber > 7) {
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
    if (levelNumber <= 10 && d >= enemyTotalNum) {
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
    playerHealthBar->setPercentage(kFullBar);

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
