/*
 * Plays the game for a test by reading the harness's state JSON and trace events and answering
 * with touches and the back key. playBattle() runs decide() on a new state each time; decide()
 * first deals with what holds the battle up, then tries the area weapons and the shots, and ends
 * the loop once a result panel is filled. Inputs are written to the script stream, when one is
 * open, before they are sent, because sending them runs frames and the line must carry the frame
 * where the input began. The shot counter picks the aim zone, and the frame of the last area
 * weapon spaces out grenades and air strikes.
 */
#include "ScriptedPlayer.h"

#include <cmath>

#include "HostCalls.h"
#include "app/GameLayer.h"
#include "battle/PlayLayer.h"
#include "battle/rules/Guns.h"

namespace crosshair::test {

namespace {

// Subtracted from a target's y to get the finger's y: a head at y 300 is hit by a touch at 213.
constexpr float kAimRise = 87;  // the aim point stands this far above the finger (design points)

// A null or a number reads as false, so absent tips and flags can be tested without a check of
// their type first.
bool isTrue(const Json& j) { return j.is_boolean() && j.get<bool>(); }

// The panel's buttons stand where the panel has slid to; only their places are read from the scene.
engine::Vec2 panelPoint(bool win, engine::Vec2 local) {
    // Looked up at each press, as the panel may have moved since the last one. Without a battle
    // layer or a panel the local point is returned unchanged.
    GameLayer* root = GameLayer::existingGameLayer();
    PlayLayer* b = root ? root->getBattleLayer() : nullptr;
    if (!b) return local;
    engine::Node* panel = win ? b->getWinPanel() : b->getLosePanel();
    return panel ? panel->convertToWorldSpace(local) : local;
}

}  // namespace

// With an empty path the stream stays closed, and every writer below tests is_open() before it
// writes.
ScriptedPlayer::ScriptedPlayer(Harness& h, const std::string& scriptPath) : h_(h) {
    if (!scriptPath.empty()) out_.open(scriptPath);
}

// ---------------------------------------------------------------- input

void ScriptedPlayer::tap(float x, float y) {
    // Written before the touch, since the tap runs two steps: a tap begun at frame 100 must be
    // listed at 100, not 102.
    if (out_.is_open()) out_ << h_.frame() << " tap " << x << " " << y << "\n";
    h_.tap(x, y);
}

void ScriptedPlayer::back() {
    if (out_.is_open()) out_ << h_.frame() << " back\n";
    h_.back();
    h_.step(2);
}

void ScriptedPlayer::swipe(float y, std::initializer_list<float> xs) {
    // The first and last positions are read below, so an empty list must leave here.
    if (xs.size() == 0) return;
    auto line = [&](const char* action, float x) {
        if (out_.is_open()) out_ << h_.frame() << " " << action << " " << x << " " << y << "\n";
    };
    // With a single x both are the same point, and the swipe is a down and an up with no move
    // between them. Three positions begun at frame 50 give down at 50, moves at 51 and 52, and up
    // at 53.
    const float first = *xs.begin(), last = *(xs.end() - 1);
    line("down", first);
    h_.down(first, y);
    h_.step();
    for (auto it = xs.begin() + 1; it != xs.end(); ++it) {
        line("move", *it);
        h_.move(*it, y);
        h_.step();
    }
    line("up", last);
    h_.up(last, y);
    h_.step();
}

void ScriptedPlayer::shot(const std::string& name) {
    // The name is remembered even when no script is written; a second request for it does nothing.
    if (!taken_.insert(name).second || !out_.is_open()) return;
    out_ << h_.frame() << " shot " << name << ".png\n";
    out_ << h_.frame() << " state\n";
}

void ScriptedPlayer::finishScript(int frames) {
    if (!out_.is_open()) return;
    // No frames are run here; the lines are stamped ahead of the current frame. At frame 1000 with
    // the default 30, the state line is at 1030 and the quit at 1031. The flush makes the script
    // readable while the player still exists.
    out_ << h_.frame() + uint64_t(frames) << " state\n" << h_.frame() + uint64_t(frames) + 1 << " quit\n";
    out_.flush();
}

// ---------------------------------------------------------------- what is seen

Json ScriptedPlayer::battle() { return h_.peekState()["battle"]; }

std::string ScriptedPlayer::screen() { return h_.peekState()["screen"].get<std::string>(); }

bool ScriptedPlayer::waitForScreen(const std::string& name, int maxFrames) {
    return h_.stepUntil([&] { return screen() == name; }, maxFrames);
}

// Searches from the newest event back, so a replayed level hides its earlier attempts. With no
// "level" event the result is 0 and the whole trace counts as the current attempt.
size_t ScriptedPlayer::levelStart() const {
    const auto& all = h_.events();
    for (size_t i = all.size(); i-- > 0;)
        if (all[i].value("event", std::string()) == "level") return i;
    return 0;
}

// Returns copies, so the result stays valid while later steps add to the trace.
std::vector<Json> ScriptedPlayer::sinceLevel(const std::string& name) const {
    std::vector<Json> out;
    const auto& all = h_.events();
    for (size_t i = levelStart(); i < all.size(); ++i)
        if (all[i].value("event", std::string()) == name) out.push_back(all[i]);
    return out;
}

// ---------------------------------------------------------------- the battle

void ScriptedPlayer::pressContinue() {
    // A point in the win panel's own coordinates, so this is meant for a battle that was won.
    const engine::Vec2 at = panelPoint(true, engine::Vec2(250, -35));
    tap(at.x, at.y);
}

void ScriptedPlayer::pressPanelBack() {
    const Json s = battle();
    // Anything but "win" picks the lose panel.
    const bool win = s["panel"] == "win";
    const engine::Vec2 at = panelPoint(win, engine::Vec2(-200, 330));
    tap(at.x, at.y);
}

// The state is read anew after each tap because the tap changes it. A grenade is counted once it
// is in hand, not when the button is pressed, but the wait before the next area weapon starts in
// either case.
void ScriptedPlayer::pressGrenade() {
    tap(kGrenadeButtonX, kGrenadeButtonY);
    if (!isTrue(battle()["grenadeInHand"])) tap(kGrenadeButtonX, kGrenadeButtonY);  // it was a restock
    if (isTrue(battle()["grenadeInHand"])) ++grenades_;
    lastAreaWeapon_ = h_.frame();
}

// A drop in the stock is what proves a strike was called; a press that fills an empty stock raises
// the number and is not counted.
void ScriptedPlayer::pressAirStrike() {
    const int before = battle()["airStrikes"].get<int>();
    tap(kAirStrikeButtonX, kAirStrikeButtonY);
    if (battle()["airStrikes"].get<int>() < before) ++airStrikes_;
    lastAreaWeapon_ = h_.frame();
}

// The result is reset first, so running out of frames reports TimedOut and not the end of an
// earlier battle. Setting the area-weapon frame to now also holds back crowd grenades and
// low-health strikes for the first 150 frames. The hook sees the state before decide(), and when
// it takes the frame, decide() is skipped.
ScriptedPlayer::End ScriptedPlayer::playBattle(int maxFrames, const Tactics& tactics, const Hook& hook) {
    end_ = End::TimedOut;
    lastAreaWeapon_ = h_.frame();
    h_.stepUntil([&] {
        const Json s = battle();
        if (hook && hook(s)) return false;
        return decide(s, tactics);
    }, maxFrames);
    return end_;
}

// The order of the checks is the player's priority, and at most one of them acts per call. True
// comes back solely for a filled panel; all other paths return false to keep the loop going.
bool ScriptedPlayer::decide(const Json& s, const Tactics& tactics) {
    // What holds the battle for the player: the host's video card, the loading screen, a panel, a talk,
    // a tip.
    if (host::isVideoCardShown() || isTrue(s["loading"]) || !isTrue(s["visible"])) return false;
    if (!s["panel"].is_null()) {
        if (!isTrue(s["panelFilled"])) return false;
        end_ = s["panel"] == "win" ? End::Won : End::Lost;
        return true;
    }
    // While the text is still fading in the player waits; the tap comes once it has faded.
    if (!s["talk"].is_null()) {
        if (!isTrue(s["talkFading"])) tap(kHarmlessX, kHarmlessY);
        return false;
    }
    const Json& tips = s["tips"];
    // This tip is answered with the air-strike button itself; the tips below take a harmless
    // touch, and only once they can be dismissed.
    if (isTrue(tips["airStrike"])) {
        pressAirStrike();
        return false;
    }
    if (isTrue(tips["aim"]) || isTrue(tips["buttons"]) || isTrue(tips["enemyGrenade"])) {
        if (isTrue(tips["dismissable"])) tap(kHarmlessX, kHarmlessY);
        return false;
    }
    // Tried ahead of the reloading check, so a throw does not have to wait for the magazine.
    if (throwAtGreenCreature(s)) return false;
    if (isTrue(s["dim"]) || isTrue(s["paused"]) || isTrue(s["grenadeInHand"])) return false;
    if (isTrue(s["reloading"])) return false;
    if (tactics.shootGrenadesInFlight && shootGrenadeInFlight(s)) return false;
    // Not while the green creature makes its entrance: its talk shows the grenade.
    const bool greenComing = !sinceLevel("green_creature").empty() && s["level"] == 3 && grenades_ == 0;
    // A weapon used at frame 1000 blocks the crowd and low-health choices through 1149; they open
    // again at 1150.
    const bool spent = h_.frame() < lastAreaWeapon_ + 150;
    if (tactics.areaWeaponsOnCrowds && !greenComing && !spent) {
        if (s["enemies"].size() >= size_t(tactics.crowd)) {
            pressGrenade();
            return false;
        }
        // The stock must be above zero here, so this press calls a strike and is not spent on a
        // refill.
        if (s["health"].get<int>() < 50 && s["airStrikes"].get<int>() > 0 && !isTrue(s["grenadeHintDue"])) {
            pressAirStrike();
            return false;
        }
    }
    // With no target in reach nothing is tapped, and the next state is tried.
    aimAndFire(s);
    return false;
}

// True means the button was pressed. While the throw has to wait this returns false, and decide()
// goes on to ordinary shooting.
bool ScriptedPlayer::throwAtGreenCreature(const Json& s) {
    bool green = false;
    for (const Json& e : s["enemies"]) green |= e["kind"] == 6;
    if (!green || isTrue(s["grenadeInHand"]) || !s["talk"].is_null()) return false;
    // After its talk (which grants the grenades), or a while after it has landed when it has none.
    bool talked = false;
    for (const Json& t : sinceLevel("talk_end")) talked |= t["key"] == 1012;
    // Zero stands for "not landed yet". Without the talk, a landing at frame 2000 allows the throw
    // from 2180 on.
    uint64_t landed = 0;
    for (const Json& g : sinceLevel("green_creature"))
        if (g["step"] == "landed") landed = g["frame"].get<uint64_t>();
    if (!talked && (landed == 0 || h_.frame() < landed + 180)) return false;
    // A shorter gap than the 150 frames for crowds, so this target gets grenades more often.
    if (h_.frame() < lastAreaWeapon_ + 90) return false;
    pressGrenade();
    return true;
}

bool ScriptedPlayer::shootGrenadeInFlight(const Json& s) {
    const Json& grenades = s["enemyGrenades"];
    // Goes from the end of the list and stops at the first grenade it can shoot at.
    for (size_t i = grenades.size(); i-- > 0;) {
        const Json& g = grenades[i];
        if (g["scale"].get<float>() <= 0.3f) continue;  // still far off and small
        const float x = g["x"].get<float>(), y = g["y"].get<float>() - kAimRise;
        // A grenade lower than 87 would need a finger below the screen, and a touch on a HUD
        // button would press it; both are passed over.
        if (y < 0 || onButton(s, x, y)) continue;
        tap(x, y);
        // Counts towards the head and body cycle in aimAndFire() too.
        ++shots_;
        h_.step(paceOf(s["gun"].get<int>()));
        return true;
    }
    return false;
}

// Fires at most one shot, at the last listed enemy that is exposed and reachable. The zone follows
// the shots fired so far: counts 0 to 5 give the head, 6 and 7 the body (6 / 2 = 3), and 8 starts
// the cycle again.
bool ScriptedPlayer::aimAndFire(const Json& s) {
    const Json& enemies = s["enemies"];
    // Two heads, then a body, and so on: head shots score more, the body is the bigger target.
    const char* zone = (shots_ / 2) % 4 == 3 ? "body" : "head";
    for (size_t i = enemies.size(); i-- > 0;) {
        const Json& e = enemies[i];
        if (!isTrue(e["exposed"])) continue;
        const Json* at = &e[zone];
        // An enemy whose head has no position is shot in the body; with neither it is skipped.
        if (!at->is_object()) at = &e["body"];
        if (!at->is_object()) continue;
        const float x = (*at)["x"].get<float>(), y = (*at)["y"].get<float>() - kAimRise;
        if (y < 0 || x < 0 || x > 800 || onButton(s, x, y)) continue;
        tap(x, y);
        ++shots_;
        h_.step(paceOf(s["gun"].get<int>()));
        return true;
    }
    return false;
}

// Turns the interval into frames of 1/60 second, rounded down. An interval of 100 ms gives 6
// frames, which with the tap's two make 8, or about 133 ms. An unknown gun gets 10 frames.
int ScriptedPlayer::paceOf(int gunId) {
    const battle::Gun* gun = battle::gunById(gunId);
    // A tap takes two steps; the next shot must come more than the interval after this one.
    return gun ? int(std::floor(double(gun->intervalMs) * 60.0 / 1000.0)) : 10;
}

// Each button's box is widened by 4 points on all sides, edges included: one at x 100 with width
// 50 covers 96 to 154.
bool ScriptedPlayer::onButton(const Json& s, float x, float y) {
    for (const Json& b : s["buttons"]) {
        const float bx = b["x"].get<float>(), by = b["y"].get<float>();
        if (x >= bx - 4 && x <= bx + b["w"].get<float>() + 4 && y >= by - 4 && y <= by + b["h"].get<float>() + 4)
            return true;
    }
    return false;
}

}  // namespace crosshair::test
