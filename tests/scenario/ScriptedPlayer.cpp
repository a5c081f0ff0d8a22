#include "ScriptedPlayer.h"

#include <cmath>

#include "../game/fixture/BattleOverlay.h"
#include "HostCalls.h"
#include "app/GameLayer.h"
#include "battle/PlayLayer.h"
#include "battle/rules/Guns.h"

namespace crosshair::test {

namespace {

constexpr float kAimRise = 87;             // the aim point stands this far above the finger (design points)
constexpr float kGrenadeNearScale = 0.3f;  // an enemy grenade this big is near enough to hit
constexpr int kAreaWeaponRest = 150;       // frames between two grenades or air strikes of the player
constexpr int kLongestGunAnimation = 70;   // frames: the rifle's firing animation takes a second

bool isTrue(const Json& j) { return j.is_boolean() && j.get<bool>(); }
using crosshair::test::Overlay;

bool automatic(int gunId) { return gunId == 2 || gunId == 4; }

// The panel's buttons stand where the panel has slid to; only their places are read from the scene.
engine::Vec2 panelPoint(bool win, engine::Vec2 local) {
    GameLayer* root = GameLayer::existingGameLayer();
    PlayLayer* b = root ? root->getBattleLayer() : nullptr;
    if (!b) return local;
    engine::Node* panel = win ? b->getWinPanel() : b->getLosePanel();
    return panel ? panel->convertToWorldSpace(local) : local;
}

std::string enemyId(const Json& e) {
    return "k" + std::to_string(e["kind"].get<int>()) + "o" + std::to_string(e["opening"].get<int>());
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(Harness& h, Options options) : h_(h), shotDir_(std::move(options.shotDir)) {
    if (!options.scriptPath.empty()) out_.open(options.scriptPath);
}

// ---------------------------------------------------------------- input

void ScriptedPlayer::line(const char* action, float x, float y) {
    if (out_.is_open()) out_ << h_.frame() << " " << action << " " << x << " " << y << "\n";
}

void ScriptedPlayer::tap(float x, float y) {
    if (down_) {
        fingerUp();
        h_.step();
    }
    line("tap", x, y);
    h_.tap(x, y);
}

void ScriptedPlayer::back() {
    if (out_.is_open()) out_ << h_.frame() << " back\n";
    h_.back();
    h_.step(2);
}

void ScriptedPlayer::swipe(float y, std::initializer_list<float> xs) {
    if (xs.size() == 0) return;
    const float first = *xs.begin(), last = *(xs.end() - 1);
    fingerDown(first, y);
    h_.step();
    for (auto it = xs.begin() + 1; it != xs.end(); ++it) {
        fingerMove(*it, y);
        h_.step();
    }
    fx_ = last;
    fingerUp();
    h_.step();
}

void ScriptedPlayer::fingerDown(float x, float y) {
    line("down", x, y);
    h_.down(x, y);
    down_ = true;
    fx_ = x;
    fy_ = y;
}

void ScriptedPlayer::fingerMove(float x, float y) {
    line("move", x, y);
    h_.move(x, y);
    fx_ = x;
    fy_ = y;
}

void ScriptedPlayer::fingerUp() {
    if (!down_) return;
    line("up", fx_, fy_);
    h_.up(fx_, fy_);
    down_ = false;
}

void ScriptedPlayer::shot(const std::string& name) {
    if (!taken_.insert(name).second) return;
    if (out_.is_open()) {
        out_ << h_.frame() << " shot " << name << ".png\n";
        out_ << h_.frame() << " state\n";
    }
    if (!shotDir_.empty()) h_.shot(shotDir_ + "/" + name + ".png");
}

void ScriptedPlayer::finishScript(int frames) {
    if (!out_.is_open()) return;
    out_ << h_.frame() + uint64_t(frames) << " state\n" << h_.frame() + uint64_t(frames) + 1 << " quit\n";
    out_.flush();
}

// ---------------------------------------------------------------- what is seen

Json ScriptedPlayer::battle() { return h_.peekState()["battle"]; }

std::string ScriptedPlayer::screen() { return h_.peekState()["screen"].get<std::string>(); }

bool ScriptedPlayer::waitForScreen(const std::string& name, int maxFrames) {
    return h_.stepUntil([&] { return screen() == name; }, maxFrames);
}

void ScriptedPlayer::listen() {
    const auto& all = h_.events();
    if (seen_ > all.size()) seen_ = 0;
    bool answered = false;  // a shot went off or a reload began since the last look
    for (; seen_ < all.size(); ++seen_) {
        const Json& e = all[seen_];
        const std::string name = e.value("event", std::string());
        answered |= name == "shot" || name == "reload";
        if (name == "level") {
            greenTalked_ = false;
            greenLanded_ = 0;
            missedAt_.clear();
            lastShot_ = 0;
            healthAtStrike_ = 101;
        } else if (name == "level_start") {
            levelStarted_ = e["frame"].get<uint64_t>();
        } else if (name == "shot") {
            ++shots_;
            lastShot_ = e["frame"].get<uint64_t>();
            const std::string target = e["target"].get<std::string>();
            if (target == "grenade") ++grenadesShotDown_;
            // A head shot that found cover or nothing: the next one goes for the body, and back.
            if (target == "cover" || target == "none") missedAt_ = missedAt_ == aimedAt_ ? std::string() : aimedAt_;
        } else if (name == "talk_end" && e["key"] == 1012) {
            greenTalked_ = true;
        } else if (name == "green_creature" && e["step"] == "landed") {
            greenLanded_ = e["frame"].get<uint64_t>();
        }
    }
    // A lift of the pistol or the rifle on the target, one frame ago: the gun took it or refused it.
    if (liftAt_ != 0 && h_.frame() > liftAt_) {
        if (!answered) ++refusedLifts_;
        liftAt_ = 0;
    }
}

// ---------------------------------------------------------------- the battle

void ScriptedPlayer::pressContinue() {
    const engine::Vec2 at = panelPoint(true, engine::Vec2(250, -35));
    tap(at.x, at.y);
}

void ScriptedPlayer::pressPanelBack() {
    const bool win = battle()["panel"] == "win";
    const engine::Vec2 at = panelPoint(win, engine::Vec2(-200, 330));
    tap(at.x, at.y);
}

void ScriptedPlayer::pressGrenade() {
    tap(kGrenadeButtonX, kGrenadeButtonY);
    if (!isTrue(battle()["grenadeInHand"])) tap(kGrenadeButtonX, kGrenadeButtonY);  // that was a restock
    if (isTrue(battle()["grenadeInHand"])) ++grenades_;
    lastAreaWeapon_ = h_.frame();
}

void ScriptedPlayer::pressAirStrike() {
    const int before = battle()["airStrikes"].get<int>();
    tap(kAirStrikeButtonX, kAirStrikeButtonY);
    int now = battle()["airStrikes"].get<int>();
    if (now > before) {  // that was a restock
        tap(kAirStrikeButtonX, kAirStrikeButtonY);
        if (battle()["airStrikes"].get<int>() < now) ++airStrikes_;
    } else if (now < before) {
        ++airStrikes_;
    }
    lastAreaWeapon_ = h_.frame();
}

ScriptedPlayer::End ScriptedPlayer::playBattle(int maxFrames, const Tactics& tactics, const Hook& hook) {
    end_ = End::TimedOut;
    lastAreaWeapon_ = h_.frame();
    h_.stepUntil(
        [&] {
            listen();
            const Json s = battle();
            if (hook && hook(s)) return false;
            return decide(s, tactics);
        },
        maxFrames);
    if (down_) {
        fingerUp();
        h_.step();
    }
    return end_;
}

bool ScriptedPlayer::decide(const Json& s, const Tactics& tactics) {
    // What holds the battle for the player: the host's video card, the loading screen, a panel, a talk,
    // a tip. The finger comes off the screen for each.
    if (host::isVideoCardShown() || isTrue(s["loading"]) || !isTrue(s["visible"])) {
        fingerUp();
        return false;
    }
    if (!s["panel"].is_null()) {
        fingerUp();
        if (!isTrue(s["panelFilled"])) return false;
        end_ = s["panel"] == "win" ? End::Won : End::Lost;
        return true;
    }
    switch (crosshair::test::overlayOf(s)) {
    case Overlay::TalkFading: fingerUp(); return false;
    case Overlay::TalkReady:
        fingerUp();
        tap(kHarmlessX, kHarmlessY);
        return false;
    case Overlay::AirStrikeTip: pressAirStrike(); return false;
    case Overlay::GrenadeTip: {
        // The incoming-grenade tip stands over the grenade, and the touch that dismisses it also
        // fires: the finger lifts on the grenade.
        fingerUp();
        std::optional<Aim> grenade;
        float biggest = 0;
        for (const Json& g : s["enemyGrenades"]) {
            const float x = g["x"].get<float>(), y = g["y"].get<float>() - kAimRise;
            if (g["scale"].get<float>() > biggest && y >= 0 && !onButton(s, x, y)) {
                biggest = g["scale"].get<float>();
                grenade = Aim{x, y, "grenade"};
            }
        }
        aimedAt_ = grenade ? grenade->what : std::string();
        tap(grenade ? grenade->x : kHarmlessX, grenade ? grenade->y : kHarmlessY);
        return false;
    }
    case Overlay::HoldOn:
    case Overlay::TipDismissable:
        fingerUp();
        tap(kHarmlessX, kHarmlessY);
        return false;
    case Overlay::TipFading: fingerUp(); return false;
    default: break;  // the loading screen went above; the dim layer and the panels are met below
    }
    if (throwAtGreenCreature(s)) return false;
    if (isTrue(s["dim"]) || isTrue(s["paused"]) || isTrue(s["grenadeInHand"])) {
        fingerUp();
        return false;
    }
    if (tactics.fightFrames >= 0 && levelStarted_ && h_.frame() > levelStarted_ + uint64_t(tactics.fightFrames)) {
        fingerUp();
        return false;
    }
    const int gun = s["gun"].get<int>();
    if (tactics.areaWeapons && h_.frame() >= lastAreaWeapon_ + kAreaWeaponRest) {
        size_t exposed = 0;
        bool red = false;
        for (const Json& e : s["enemies"]) {
            exposed += isTrue(e["exposed"]) && e["kind"] != 6;
            red |= e["kind"] == 5;
        }
        // Not while the green creature makes its entrance: its talk hands out the grenades for it.
        const bool greenComing = s["level"] == 3 && isTrue(s["grenadeHintDue"]);
        // The red creature takes ten hits: too many for a gun that fires once a lift, before its
        // claws come down. A grenade kills it at once.
        if ((exposed >= size_t(tactics.crowd) || (red && !automatic(gun))) && !greenComing) {
            pressGrenade();
            return false;
        }
        // An air strike when health runs low and it is still falling, against more than one enemy.
        const int health = s["health"].get<int>();
        if (health <= 40 && health <= healthAtStrike_ - 10 && exposed >= 2 && !isTrue(s["grenadeHintDue"])) {
            healthAtStrike_ = health;
            pressAirStrike();
            return false;
        }
    }
    fire(s, chooseTarget(s, tactics));
    return false;
}

bool ScriptedPlayer::throwAtGreenCreature(const Json& s) {
    bool green = false;
    for (const Json& e : s["enemies"]) green |= e["kind"] == 6;
    if (!green || isTrue(s["grenadeInHand"]) || !s["talk"].is_null()) return false;
    // After its talk (which hands out grenades), or a while after it has landed when there is none.
    if (!greenTalked_ && (greenLanded_ == 0 || h_.frame() < greenLanded_ + 180)) return false;
    if (h_.frame() < lastAreaWeapon_ + 90) return false;
    pressGrenade();
    return true;
}

std::optional<ScriptedPlayer::Aim> ScriptedPlayer::chooseTarget(const Json& s, const Tactics& tactics) {
    // A touch that begins on a HUD button presses the button; one that is already down may pass it.
    auto reachable = [&](float x, float y) {
        return x >= 0 && x <= 800 && y >= 0 && y <= 480 && (down_ || !onButton(s, x, y));
    };
    // The nearest enemy grenade first: it costs health when it lands.
    if (tactics.shootGrenadesInFlight) {
        std::optional<Aim> best;
        float bestScale = kGrenadeNearScale;
        for (const Json& g : s["enemyGrenades"]) {
            const float scale = g["scale"].get<float>();
            const float x = g["x"].get<float>(), y = g["y"].get<float>() - kAimRise;
            if (scale < bestScale || !reachable(x, y)) continue;
            bestScale = scale;
            best = Aim{x, y, "grenade"};
        }
        if (best) return best;
    }
    // The newest enemy takes a shot where two overlap: newest first. Soldiers count only once they
    // are out of cover; the red creature can be shot from its first leap; the green one never.
    const Json& enemies = s["enemies"];
    for (size_t i = enemies.size(); i-- > 0;) {
        const Json& e = enemies[i];
        const int kind = e["kind"].get<int>();
        if (kind == 6 || (kind != 5 && !isTrue(e["exposed"]))) continue;
        const std::string id = enemyId(e);
        const char* zone = kind == 5 || missedAt_ == id ? "body" : "head";
        const Json* at = &e[zone];
        if (!at->is_object()) at = &e["body"];
        if (!at->is_object()) continue;
        const float x = (*at)["x"].get<float>(), y = (*at)["y"].get<float>() - kAimRise;
        if (!reachable(x, y)) continue;
        return Aim{x, y, id};
    }
    return std::nullopt;
}

void ScriptedPlayer::fire(const Json& s, const std::optional<Aim>& aim) {
    const int gun = s["gun"].get<int>();
    if (automatic(gun)) {
        // Held down and dragged after the target: the gun fires at its own pace while the finger
        // moves. Without a target the finger stays where it is and fires nothing.
        if (!aim) return;
        aimedAt_ = aim->what;
        if (!down_) {
            fingerDown(aim->x, aim->y);
        } else {
            fingerMove(aim->x, aim->y);
        }
        return;
    }
    // The pistol and the rifle fire when the finger lifts: down on the target, lifted on it the next
    // frame, once the gun's interval since the last shot has passed.
    if (down_) {
        if (aim) {
            aimedAt_ = aim->what;
            fx_ = aim->x;
            fy_ = aim->y;
        }
        fingerUp();
        liftAt_ = h_.frame();
        return;
    }
    // An empty magazine reloads by itself when the last shot's animation ends; a grenade thrown in
    // the reload cancels it, and then a lift on the empty gun starts the next one.
    if (!aim || isTrue(s["reloading"])) return;
    if (s["bullets"].get<int>() <= 0 && h_.frame() < lastShot_ + kLongestGunAnimation) return;
    if (lastShot_ != 0 && h_.frame() + 1 < lastShot_ + uint64_t(gapOf(gun))) return;
    aimedAt_ = aim->what;
    fingerDown(aim->x, aim->y);
}

int ScriptedPlayer::gapOf(int gunId) {
    const battle::Gun* gun = battle::gunById(gunId);
    // The clock counts whole milliseconds of stepped frames, and a shot needs more than the interval.
    return gun ? int(std::floor(double(gun->intervalMs) * 60.0 / 1000.0)) + 1 : 10;
}

bool ScriptedPlayer::onButton(const Json& s, float x, float y) {
    for (const Json& b : s["buttons"]) {
        const float bx = b["x"].get<float>(), by = b["y"].get<float>();
        if (x >= bx - 4 && x <= bx + b["w"].get<float>() + 4 && y >= by - 4 && y <= by + b["h"].get<float>() + 4)
            return true;
    }
    return false;
}

}  // namespace crosshair::test
