#pragma once
// The heaviest moment of a battle, played again and again in the real game: the endless battle (the
// second map's level 11), every opening of its battlefield holding a soldier that is out and firing,
// when a grenade blows up and an air strike is called in the same frame. That frame kills the whole
// field (ten deaths started, the grenade's ten fires lit, both sets of sweeps and shakes set going);
// the frames after it burn the air strike's seven blasts (49 fires) beside the grenade's while the
// deaths play out and the battle's next batch comes out under the later sweeps.
//
// The game runs in-process through the test harness (tests/support): the runner's own session, the
// game's own application, the battle layer's own buttons and releases. Nothing is drawn here; a
// caller that draws does so between steps, as the runner does.
//
// One round:
//   set-up  rest(), showLayer(11), the loading screen waits out; the gun is the AK47; releases into
//           every free opening through the battle's own makeEnemy(), then 3 s of steps so every soldier
//           is out, again until the field is full; the grenade button (the throw takes 1 s). The
//           player's health is put back to 100 before each set-up step, so the soldiers' fire never
//           ends the battle.
//   blast   the air-strike button, then the step in which the grenade blows up.
//   burn    kBurnFrames steps after it: the fires, the deaths, the next releases and the later sweeps.

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/Enemy.h"
#include "battle/PlayLayer.h"
#include "engine/Log.h"
#include "engine/engine.h"

namespace battlebench {

constexpr int kEndlessLevel = 11;
constexpr int kBattlefield = 3;
constexpr int kOpenings = 11;        // battlefield 3's numbers; one of them is never used
constexpr int kComeOutFrames = 180;  // every soldier is out by then
constexpr int kBurnFrames = 150;     // 2.5 s: the last fire is out, the last sweep done
constexpr int kThrowFrames = 60;     // the hand's ten frames at 0.1 s

class Battle {
public:
    // `trace`: keep the trace events as the harness does (as JSON); off, the game runs as the runner
    // does without --trace.
    explicit Battle(bool trace = false) : trace_(trace) {
        h_ = std::make_unique<crosshair::test::Harness>(crosshair::test::HarnessOptions{
            .makeApp = [] { return new GameApplication(); }, .seed = 7, .dataDir = {}, .saveDir = {}});
        ok_ = h_->ok() && h_->stepUntil([] { return GameLayer::isGameBuilt(); }, 60);
        // Into the battle as a first run goes: the start button takes the player straight to level 1,
        // and the start screen leaves (so a window shows the battle).
        if (ok_) {
            h_->tap(400, 101);
            h_->step(120);
            ok_ = battle()->isVisible();
        }
        if (ok_ && !trace_) engine::trace::setSink(nullptr);
    }
    bool ok() const { return ok_; }
    crosshair::test::Harness& harness() { return *h_; }
    PlayLayer* battle() const { return GameLayer::existingGameLayer()->getBattleLayer(); }

    // Everything up to the blast frame. False (and `why`) when the game did not get there.
    bool setUp(std::string* why, const std::function<void()>& afterStep = {}) {
        PlayLayer* b = battle();
        b->rest();
        b->showLayer(kEndlessLevel);
        if (!h_->stepUntil([b] { return !b->isLoadingVisible(); }, 800)) return fail(why, "the loading screen stayed");
        b->setGun(2);
        // The incoming-grenade tip pauses the battle once per run: spent here, not in a measured frame.
        if (b->getEnemyGrenadeTipDue()) {
            b->showTips_enemyLei(nullptr);
            b->hideTips_enemyLei();
        }
        // Releases into every free opening until the field is full and every soldier is out (a soldier
        // that goes back in frees its opening for the next release).
        for (int tries = 0; tries < 8 && !full(); ++tries) {
            for (int o = 1; o <= kOpenings; ++o)
                if (!b->isOpeningOccupied(o) && freeOpenings() > 0) b->makeEnemy();
            for (int i = 0; i < kComeOutFrames; ++i) setUpStep(afterStep);
        }
        if (freeOpenings() != 0 || int(b->getEnemies()->count()) < fieldSize()) {
            std::string who;
            for (const auto& e : b->getEnemies()->snapshot())
                who += " " + std::to_string(e->getOpeningId()) + ":" + std::to_string(e->getKind());
            std::string occ;
            for (int o = 1; o <= kOpenings; ++o) occ += b->isOpeningOccupied(o) ? '1' : '0';
            return fail(why, "the field is not full: " + std::to_string(b->getEnemies()->count()) + " of " +
                                 std::to_string(fieldSize()) + " (opening:kind" + who + "; occupied " + occ + ")");
        }
        b->setShouleiNum(5);
        b->setHongzaNum(5);
        b->button_Shoulei_callBack(nullptr);
        if (!b->isGrenadeInHand()) return fail(why, "the grenade was not thrown");
        for (int i = 0; i < kThrowFrames - 1; ++i) {
            setUpStep(afterStep);
            if (!b->isGrenadeInHand()) return fail(why, "the grenade blew up early");
        }
        if (int(b->getEnemies()->count()) < fieldSize()) return fail(why, "a soldier died before the blast");
        fieldAtBlast_ = int(b->getEnemies()->count());
        exposedAtBlast_ = exposed();
        return true;
    }
    // The blast frame: the air-strike button, then the step. False when the grenade did not blow up in it.
    bool blast() {
        PlayLayer* b = battle();
        b->button_Huoli_callBack(nullptr);
        h_->step();
        return !b->isGrenadeInHand() && b->getEnemies()->count() == 0;
    }
    void step() { h_->step(); }
    // The trace and sound calls the harness keeps are dropped between rounds (they would only grow).
    void endRound() {
        h_->clearEvents();
        h_->audio().calls.clear();
    }
    int fieldAtBlast() const { return fieldAtBlast_; }
    int exposedAtBlast() const { return exposedAtBlast_; }
    // Fire systems burning on the battle layer.
    int fires() const {
        int n = 0;
        for (engine::Node* c : battle()->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(c) ? 1 : 0;
        return n;
    }
    int particles() const {
        int n = 0;
        for (engine::Node* c : battle()->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) n += int(p->getParticleCount());
        return n;
    }

private:
    bool fail(std::string* why, std::string text) {
        if (why) *why = std::move(text);
        return false;
    }
    void setUpStep(const std::function<void()>& afterStep) {
        battle()->setXueNum(100);
        h_->step();
        if (afterStep) afterStep();
    }
    static bool usable(int o) { return o != 7; }
    bool full() const { return freeOpenings() == 0 && int(battle()->getEnemies()->count()) >= fieldSize(); }
    int fieldSize() const {
        int n = 0;
        for (int o = 1; o <= kOpenings; ++o) n += usable(o);
        return n;
    }
    int freeOpenings() const {
        int n = 0;
        for (int o = 1; o <= kOpenings; ++o) n += usable(o) && !battle()->isOpeningOccupied(o);
        return n;
    }
    int exposed() const {
        int n = 0;
        for (const auto& e : battle()->getEnemies()->snapshot()) n += e->getIsExposed();
        return n;
    }

    std::unique_ptr<crosshair::test::Harness> h_;
    bool ok_ = false;
    bool trace_ = false;
    int fieldAtBlast_ = 0, exposedAtBlast_ = 0;
};

}  // namespace battlebench
