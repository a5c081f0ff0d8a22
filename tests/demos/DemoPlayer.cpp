// Plays the demos of tests/demos as a scripted player would: it sees the game only through the trace
// and the "state" line, reacts to what it sees (a talk that has faded in, a tip, an exposed enemy, the
// creature that has landed), and touches the screen in design points. Every input goes out as a line
// of a runner script, with `shot` lines at the moments worth looking at and a few `state` lines that the
// replay keeps in its trace; record.sh turns each script into a recording with the runner's own
// --record and replays that recording for the expected trace.
//
//   demo_player OUT_DIR [NAME...]      (every demo when no NAME is given)
//
// For each demo it writes OUT_DIR/NAME.script, OUT_DIR/NAME.player.jsonl (the trace as the player saw
// it, without its own look-ups) and, for a demo that starts from a prepared store, OUT_DIR/NAME.settings.plist.
// It exits non-zero when a demo could not show what it is for (the creature never came, no loss).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/PlayLayer.h"
#include "engine/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using crosshair::Json;

// The seed of every demo; record.sh gives the runner the same one.
constexpr long kSeed = 7;
// A touch lands 87 points below the point it hits.
constexpr float kAimLift = 87;

struct DemoFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Spot {
    float x, y;
};

// The buttons the demos press (design points).
namespace at {
constexpr Spot startButton{400, 101}, weaponsButton{50, 94}, achievementsButton{50, 32}, helpButton{770, 32};
constexpr Spot musicButton{770, 156}, soundButton{770, 94};
constexpr Spot screenBack{44, 453}, mapTaskBack{52, 453};
constexpr Spot firstMapTile{153, 197}, secondMapTile{408, 294}, centredCard{400, 264};
constexpr Spot alertLone{400, 105}, alertCancel{273, 105}, alertYes{494, 105};
constexpr Spot weaponTiles[4] = {{145, 140}, {307, 140}, {469, 140}, {631, 140}};
constexpr Spot weaponsLeft{35, 130}, weaponsRight{765, 130}, startBattle{702, 37};
constexpr Spot grenade{59, 60}, airStrike{59, 164}, changeGun{719, 68};
constexpr Spot talkNext{400, 300}, tipAway{790, 300};
}  // namespace at

// Where a shot at an enemy was stopped by cover: that enemy's opening and zone, until the frame given.
struct Blocked {
    int opening;
    std::string zone;
    uint64_t until;
};

// One demo's session: the harness, the script it writes and the trace it has seen.
class Player {
public:
    Player(std::string name, const fs::path& outDir, const fs::path& saveDir)
        : name_(std::move(name)),
          h_(crosshair::test::HarnessOptions{.makeApp = [] { return new GameApplication(); },
                                             .seed = kSeed,
                                             .dataDir = {},
                                             .saveDir = saveDir.string()}),
          script_(outDir / (name_ + ".script")),
          seen_(outDir / (name_ + ".player.jsonl")) {
        if (!h_.ok()) throw DemoFailed(name_ + ": the game did not launch");
        script_ << "# " << name_
                << ": written by demo_player (tests/demos/record.sh); replay the recording, not this\n";
    }

    const std::string& name() const { return name_; }
    uint64_t lastBomb = 0;                // the frame of the player's last grenade or air strike
    std::vector<Blocked> blocked;  // aims that cover stopped
    uint64_t frame() const { return h_.frame(); }

    // ---- time
    void step(int frames = 1) {
        for (int i = 0; i < frames && !h_.finished(); ++i) {
            h_.step();
            harvest();
        }
    }
    // Steps until `done` (asked before each step); fails the demo after `maxFrames`.
    void until(const std::string& what, const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return;
            step();
        }
        if (!done()) fail(what + " did not happen within " + std::to_string(maxFrames) + " frames");
    }
    // Stops the demo, saying where the game stood.
    [[noreturn]] void fail(const std::string& why) {
        Json s = peek();
        s.erase("settings");
        if (s["battle"].contains("enemies")) s["battle"]["enemies"] = s["battle"]["enemies"].size();
        throw DemoFailed(name_ + ": " + why + " (frame " + std::to_string(frame()) + "; state " + s.dump() + ")");
    }

    // ---- input, each written as a script line at its frame
    void tap(Spot p) {
        p = rounded(p);
        line() << "tap " << p.x << " " << p.y << "\n";
        h_.tap(p.x, p.y);
        harvest();
    }
    void down(Spot p) {
        touch("down", p, [this](float x, float y) { h_.down(x, y); });
    }
    void move(Spot p) {
        touch("move", p, [this](float x, float y) { h_.move(x, y); });
    }
    void up(Spot p) {
        touch("up", p, [this](float x, float y) { h_.up(x, y); });
    }
    void back() {
        line() << "back\n";
        h_.back();
        step();
    }
    // A sideways swipe of the task screen's cards (left when dx < 0), then the snap.
    void swipe(Spot from, float dx) {
        down(from);
        step();
        move({from.x + (dx < 0 ? -14.0f : 14.0f), from.y});
        step();
        move({from.x + dx, from.y});
        step();
        up({from.x + dx, from.y});
        step(30);
    }
    void shot(const std::string& what) { line() << "shot " << name_ << "/" << what << ".png\n"; }
    // A state line the replay keeps in its trace.
    void keepState() { line() << "state\n"; }
    void quit() {
        line() << "quit\n";
        h_.quit();
        step(2);
    }

    // ---- what the player sees
    Json peek() { return h_.state(); }  // harvest() drops the look-up's own line
    Json battle() { return peek()["battle"]; }
    std::string screen() { return peek()["screen"].get<std::string>(); }
    const std::vector<Json>& seen() const { return events_; }
    size_t count(const std::string& event) const { return matching(event, {}, {}).size(); }
    size_t count(const std::string& event, const std::string& key, const Json& value) const {
        return matching(event, key, value).size();
    }
    std::vector<Json> matching(const std::string& event, const std::string& key, const Json& value) const {
        std::vector<Json> out;
        for (const Json& e : events_)
            if (e.value("event", "") == event && (key.empty() || (e.contains(key) && e[key] == value)))
                out.push_back(e);
        return out;
    }

    void finish() {
        if (!h_.finished()) quit();
        script_.close();
        if (!script_) throw DemoFailed(name_ + ": the script could not be written");
    }

private:
    static Spot rounded(Spot p) { return {std::round(p.x), std::round(p.y)}; }
    std::ostream& line() { return script_ << h_.frame() << " "; }
    void touch(const char* action, Spot p, const std::function<void(float, float)>& send) {
        p = rounded(p);
        line() << action << " " << p.x << " " << p.y << "\n";
        send(p.x, p.y);
    }
    // Takes the new trace lines, leaving out the player's own look-ups.
    void harvest() {
        for (const Json& e : h_.events()) {
            if (e.value("event", "") == "state") continue;
            events_.push_back(e);
            seen_ << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
        h_.clearEvents();
        h_.audio().calls.clear();
    }

    std::string name_;
    crosshair::test::Harness h_;
    std::ofstream script_;
    std::ofstream seen_;
    std::vector<Json> events_;
};

// ---------------------------------------------------------------- playing a battle from the state line

// Deals with whatever holds the battle for the player: waits out the loading screen, moves a talk on
// once its line has faded in, taps a tip away once it may be dismissed. True when something holds it.
bool handleOverlay(Player& p, const Json& b) {
    if (b["loading"].get<bool>()) return true;
    if (!b["talk"].is_null()) {
        if (!b["talkFading"].get<bool>()) {
            p.step(20);  // a moment to read it
            p.tap(at::talkNext);
        }
        return true;
    }
    const Json& tips = b["tips"];
    if (tips["airStrike"].get<bool>()) {
        // The air-strike tip stays until its button is pressed, which launches a strike.
        p.step(20);
        p.shot("tip_air_strike");
        p.tap(at::airStrike);
        return true;
    }
    // Back from the weapons screen, the next lifted finger resumes the battle.
    if (tips["holdOn"].get<bool>()) {
        p.step(20);
        p.shot("hold_on");
        p.tap(at::tipAway);
        return true;
    }
    if (tips["dismissable"].get<bool>()) {
        p.shot(tips["aim"].get<bool>() ? "tip_aim" : tips["buttons"].get<bool>() ? "tip_buttons" : "tip_enemy_grenade");
        p.tap(at::tipAway);
        return true;
    }
    if (tips["aim"].get<bool>() || tips["buttons"].get<bool>() || tips["enemyGrenade"].get<bool>()) return true;
    if (b["dim"].get<bool>() && b["panel"].is_null()) return true;
    return false;
}

// Steps until nothing holds the battle and the gun is ready.
void settle(Player& p, int maxFrames = 60 * 60) {
    p.until(
        "the battle freeing itself",
        [&] {
            const Json b = p.battle();
            if (handleOverlay(p, b)) return false;
            return b["visible"].get<bool>() && !b["reloading"].get<bool>() && !b["grenadeInHand"].get<bool>() &&
                   b["panel"].is_null() && !b["paused"].get<bool>();
        },
        maxFrames);
}

// The last listed exposed enemy's head (or, when cover stopped a shot at the head, its body), skipping
// the kinds in `spare`. `opening` and `zone` say which was chosen.
std::optional<Spot> target(const Json& b, uint64_t now, const std::vector<Blocked>& blocked,
                           const std::vector<int>& spare, int& opening, std::string& zone) {
    const Json& enemies = b["enemies"];
    for (size_t i = enemies.size(); i-- > 0;) {
        const Json& e = enemies[i];
        bool skip = !e["exposed"].get<bool>();
        for (int k : spare) skip |= e["kind"] == k;
        if (skip) continue;
        for (const char* z : {"head", "body"}) {
            bool covered = !e[z].is_object();
            for (const Blocked& c : blocked) covered |= c.opening == e["opening"] && c.zone == z && c.until > now;
            if (covered) continue;
            opening = e["opening"].get<int>();
            zone = z;
            return Spot{e[z]["x"].get<float>(), e[z]["y"].get<float>() - kAimLift};
        }
    }
    return std::nullopt;
}

// Frames between shots of each battle gun (its fire interval, and a frame more).
int shotGap(int gun) { return gun == 2 ? 19 : gun == 4 ? 7 : 49; }

// How a demo's player fights.
struct Fight {
    std::vector<int> spare = {};  // enemy kinds not shot at
    bool bursts = false;          // the automatic guns held down and moved instead of tapped
    bool bombs = false;           // grenades against a crowd, an air strike when the health runs low
};

// The enemy grenade in flight nearest to landing, as the point to touch. The state line does not list
// grenades in flight; the player looks at the battle's own list, as a player looks at the screen.
std::optional<Spot> incomingGrenade() {
    GameLayer* root = GameLayer::existingGameLayer();
    PlayLayer* battle = root ? root->getBattleLayer() : nullptr;
    if (!battle || !battle->getEnemyGrenades()) return std::nullopt;
    for (const auto& g : battle->getEnemyGrenades()->snapshot())
        if (g->getScale() > 0.3f) return Spot{g->getPosition().x, g->getPosition().y - kAimLift};
    return std::nullopt;
}

// A grenade thrown (a first press on an empty stock only fills it, and a second one throws).
void throwGrenade(Player& p) {
    p.tap(at::grenade);
    p.step(2);
    if (!p.battle()["grenadeInHand"].get<bool>()) p.tap(at::grenade);
}

// One move of a player who fights: overlays first, then an enemy grenade in flight, a grenade or an
// air strike when it is time for one, a shot at an exposed enemy, else a step of waiting.
void fightStep(Player& p, const Fight& f) {
    const Json b = p.battle();
    if (handleOverlay(p, b)) return p.step();
    if (!b["panel"].is_null() || b["reloading"].get<bool>() || b["grenadeInHand"].get<bool>()) return p.step();
    const int gun = b["gun"].get<int>();
    if (const auto g = incomingGrenade()) {
        p.tap(*g);
        return p.step(shotGap(gun) - 2);
    }
    if (f.bombs && p.frame() > p.lastBomb + 150) {
        if (b["enemies"].size() >= 3) {
            throwGrenade(p);
            p.lastBomb = p.frame();
            return;
        }
        if (b["health"].get<int>() < 50 && b["airStrikes"].get<int>() > 0) {
            p.tap(at::airStrike);
            p.lastBomb = p.frame();
            return;
        }
    }
    int opening = 0;
    std::string zone;
    const auto aim = target(b, p.frame(), p.blocked, f.spare, opening, zone);
    if (!aim) {
        // Every enemy out is behind cover: a grenade reaches them there.
        if (f.bombs && !b["enemies"].empty() && p.frame() > p.lastBomb + 150) {
            throwGrenade(p);
            p.lastBomb = p.frame();
            return;
        }
        return p.step();
    }
    const size_t shotsBefore = p.count("shot");
    if (f.bursts && (gun == 2 || gun == 4)) {
        // Held down and moved a little: the automatic guns fire while the finger moves.
        p.down(*aim);
        for (int i = 0; i < (gun == 2 ? 12 : 10); ++i) {
            p.step(2);
            p.move({aim->x + float(i % 2), aim->y});
        }
        p.up(*aim);
        p.step(4);
    } else {
        p.tap(*aim);
        p.step(shotGap(gun) - 2);
    }
    // A shot that cover stopped: that aim is left alone for a while.
    const std::vector<Json> shots = p.matching("shot", {}, {});
    if (shots.size() > shotsBefore && shots.back()["target"] == "cover")
        p.blocked.push_back({opening, zone, p.frame() + 120});
}

// Fights until `done`.
void fightUntil(Player& p, const std::string& what, const std::function<bool()>& done, int maxFrames,
                const Fight& f = {}) {
    const uint64_t limit = p.frame() + uint64_t(maxFrames);
    while (!done()) {
        if (p.frame() >= limit) p.fail(what + " did not happen within " + std::to_string(maxFrames) + " frames");
        fightStep(p, f);
    }
}

// Taps `button` and waits for the screen `name` to come in, and a moment more for its buttons.
void go(Player& p, Spot button, const std::string& name, int settle = 40) {
    p.tap(button);
    p.until(
        "the " + name + " screen", [&] { return p.screen() == name; }, 120);
    p.step(settle);
}

// Gives `press` and waits for an alert to come up (`up`) or to go, then a moment more.
void alertAfter(Player& p, const std::function<void()>& press, bool up, const std::string& what) {
    press();
    p.until(
        what, [&] { return p.peek()["alert"].is_null() != up; }, 60);
    p.step(20);
}

void waitForStartScreen(Player& p) {
    p.until(
        "the start screen", [&] { return p.screen() == "start"; }, 60 * 20);
    p.step(40);  // its buttons have come in
}

void waitForBattle(Player& p, int level) {
    p.until(
        "level " + std::to_string(level) + " starting", [&] { return p.count("level_start", "n", level) > 0; },
        60 * 30);
}

// From the start screen of a player who has won level 1: the first map's task screen, then the card
// of `level` (1 to 3) tapped.
void enterLevelThroughTheMenus(Player& p, int level) {
    go(p, at::startButton, "map");
    go(p, at::firstMapTile, "task");
    for (int i = 1; i < level; ++i) p.swipe({500, 264}, -120);
    p.step(20);
    p.tap(at::centredCard);
    waitForBattle(p, level);
}

// ---------------------------------------------------------------- prepared stores

// A store as a player who has won levels 1 to `won` left it: the next level's card is open and Start
// leads to the map screen.
void prepareStore(const fs::path& saveDir, int won) {
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setStorageDirectory(saveDir.string());
    for (int level = 2; level <= won + 1; ++level)
        store.setBoolForKey("task_" + std::to_string(level) + "_locked", false);
    if (!store.flush()) throw DemoFailed("the prepared store in " + saveDir.string() + " could not be written");
}

// ---------------------------------------------------------------- the demos

// Every menu screen visited and left, the weapons browsed, both locked messages, the sound switches,
// and the game left through its exit confirmation.
void menus(Player& p) {
    waitForStartScreen(p);
    p.shot("start");
    p.keepState();
    // The weapons screen from the start screen: each gun chosen, the row shifted to the grenade and back.
    go(p, at::weaponsButton, "weapons");
    const std::pair<Spot, const char*> weaponTaps[] = {
        {at::weaponTiles[1], nullptr}, {at::weaponTiles[2], nullptr},           {at::weaponTiles[3], "weapons_gatling"},
        {at::weaponsRight, nullptr},   {at::weaponTiles[3], "weapons_grenade"},  // the grenade, now the last tile
        {at::weaponsLeft, nullptr},    {at::weaponTiles[0], nullptr},            // back to the Desert Eagle
    };
    for (const auto& [spot, shot] : weaponTaps) {
        p.tap(spot);
        p.step(15);
        if (shot) p.shot(shot);
    }
    p.keepState();
    go(p, at::screenBack, "start", 30);
    // Achievements and help, each there and back.
    for (const auto& [button, name] :
         {std::pair{at::achievementsButton, "achievements"}, std::pair{at::helpButton, "help"}}) {
        go(p, button, name);
        p.shot(name);
        go(p, at::screenBack, "start", 30);
    }
    // The music and sound switches, off and on again.
    for (const char* shot : {"start_silent", static_cast<const char*>(nullptr)}) {
        for (Spot s : {at::musicButton, at::soundButton}) {
            p.tap(s);
            p.step(10);
        }
        if (shot) {
            p.shot(shot);
            p.keepState();
        }
    }
    // The map screen: the locked second map, then the first map's levels.
    go(p, at::startButton, "map");
    p.shot("map");
    alertAfter(
        p, [&] { p.tap(at::secondMapTile); }, true, "the locked map's message");
    p.shot("map_locked");
    alertAfter(
        p, [&] { p.tap(at::alertLone); }, false, "the message closing");
    go(p, at::firstMapTile, "task");
    p.shot("task");
    p.swipe({500, 264}, -120);  // level 2, open
    p.swipe({500, 264}, -120);  // level 3, locked
    p.shot("task_level3");
    alertAfter(
        p, [&] { p.tap(at::centredCard); }, true, "the locked level's message");
    p.shot("task_locked");
    alertAfter(
        p, [&] { p.tap(at::alertLone); }, false, "the message closing");
    p.swipe({300, 264}, 120);
    p.swipe({300, 264}, 120);
    p.keepState();
    go(p, at::mapTaskBack, "map", 30);
    go(p, at::mapTaskBack, "start", 30);
    // The back key asks whether to leave: not yet, then yes.
    alertAfter(
        p, [&] { p.back(); }, true, "the exit question");
    p.shot("exit_question");
    alertAfter(
        p, [&] { p.tap(at::alertCancel); }, false, "the question closing");
    alertAfter(
        p, [&] { p.back(); }, true, "the exit question");
    p.tap(at::alertYes);
    p.step(5);
}

// Level 1 from a new installation: the AWM the level hands out, then the Desert Eagle, the AK47 and the
// Gatling gun through the gun-change button, each fired at the soldiers; a grenade thrown; an air strike.
void arsenal(Player& p) {
    waitForStartScreen(p);
    p.tap(at::startButton);  // a new player goes straight into level 1
    waitForBattle(p, 1);
    settle(p);
    auto shotsWith = [&](int gun) { return p.count("shot", "gun", gun); };
    fightUntil(
        p, "two AWM shots", [&] { return shotsWith(3) >= 2 && p.count("kill") >= 1; }, 60 * 90);
    p.shot("awm");
    struct Pick {
        int tile, gun;
        const char* name;
    };
    for (const Pick& pick : {Pick{0, 1, "desert_eagle"}, Pick{1, 2, "ak47"}, Pick{3, 4, "gatling"}}) {
        settle(p);
        go(p, at::changeGun, "weapons", 30);
        p.tap(at::weaponTiles[pick.tile]);
        p.step(15);
        p.shot(std::string("change_to_") + pick.name);
        p.tap(at::startBattle);
        p.until(
            "the battle with gun " + std::to_string(pick.gun),
            [&] {
                const Json s = p.peek();
                return s["screen"] == "none" && s["battle"]["gun"] == pick.gun && !s["battle"]["loading"].get<bool>();
            },
            60 * 5);
        settle(p);
        const size_t before = shotsWith(pick.gun);
        fightUntil(p, std::string("shots with the ") + pick.name, [&] { return shotsWith(pick.gun) >= before + 3; },
                   60 * 90, {.bursts = true});
        p.shot(pick.name);
    }
    p.keepState();
    // A grenade and an air strike each wait for a few soldiers to be out.
    auto crowd = [&](int n) {
        const uint64_t limit = p.frame() + 60 * 20;
        while (p.frame() < limit) {
            const Json b = p.battle();
            if (!handleOverlay(p, b) && b["enemies"].size() >= size_t(n)) return;
            p.step();
        }
    };
    crowd(3);
    // A grenade: a new player's empty stock is filled by the first press, the next one throws.
    settle(p);
    throwGrenade(p);
    p.until(
        "the grenade's blast", [&] { return p.count("grenade", "action", "blast") > 0; }, 60 * 5);
    p.step(3);
    p.shot("grenade_blast");
    p.step(20);
    p.shot("grenade_after");
    crowd(3);
    // An air strike: a new player's first press shows the three strikes, the second launches one.
    settle(p);
    p.tap(at::airStrike);
    p.step(3);
    if (p.count("air_strike", "action", "launch") == 0) {
        settle(p);
        p.tap(at::airStrike);
    }
    p.until(
        "the air strike", [&] { return p.count("air_strike", "action", "launch") > 0; }, 60 * 3);
    p.step(25);
    p.shot("air_strike");
    p.step(30);
    p.shot("air_strike_late");
    p.keepState();
    p.step(60);
}

// Level 2 entered through the menus: the red creature leaps, is left alone long enough to strike, then
// shot down.
void redCreature(Player& p) {
    waitForStartScreen(p);
    enterLevelThroughTheMenus(p, 2);
    settle(p);
    auto redListed = [&] {
        const Json b = p.battle();  // kept: a loop over a temporary's member would outlive it
        for (const Json& e : b["enemies"])
            if (e["kind"] == 5) return true;
        return false;
    };
    fightUntil(p, "the red creature", redListed, 60 * 240, {.spare = {5}, .bombs = true});
    const uint64_t seenAt = p.frame();
    p.step(50);
    p.shot("red_leap");
    p.keepState();
    // Left alone it comes close and claws.
    p.until(
        "the red creature's strike", [&] { return p.frame() >= seenAt + 60 * 4 + 15; }, 60 * 5);
    p.shot("red_claw");
    fightUntil(p, "the red creature's death", [&] { return p.count("kill", "kind", 5) > 0; }, 60 * 60, {.bombs = true});
    p.step(10);
    p.shot("red_down");
    p.keepState();
    p.step(60);
}

// Level 3 entered through the menus: the green creature's silhouette, its landing and talk, and the
// grenade that kills it.
void greenCreature(Player& p) {
    waitForStartScreen(p);
    enterLevelThroughTheMenus(p, 3);
    settle(p);
    auto step = [&](const char* s) { return p.count("green_creature", "step", s) > 0; };
    fightUntil(p, "the green creature's silhouette", [&] { return step("silhouette"); }, 60 * 300,
               {.spare = {6}, .bombs = true});
    p.step(60);
    p.shot("green_silhouette");
    // No grenade while it makes its entrance: its talk shows the grenade.
    fightUntil(p, "the green creature's landing", [&] { return step("landed"); }, 60 * 120, {.spare = {6}});
    p.step(10);
    p.shot("green_landed");
    p.keepState();
    // Its talk shows the grenade; then one is thrown at it (the first press may only fill the stock).
    fightUntil(p, "the green creature's talk", [&] { return p.count("talk_end", "key", 1014) > 0; }, 60 * 60,
               {.spare = {6}});
    settle(p);
    const uint64_t limit = p.frame() + 60 * 30;
    for (int thrown = 1; p.count("kill", "kind", 6) == 0; ++thrown) {
        if (p.frame() >= limit) p.fail("the grenade did not kill the green creature");
        settle(p);
        throwGrenade(p);
        const size_t blasts = p.count("grenade", "action", "blast");
        p.until(
            "the grenade's blast", [&] { return p.count("grenade", "action", "blast") > blasts; }, 60 * 5);
        p.step(3);
        p.shot(thrown == 1 ? std::string("green_grenade_blast") : "green_grenade_blast_" + std::to_string(thrown));
        p.step(30);
    }
    p.shot("green_dying");
    p.keepState();
    p.step(90);
    p.shot("green_down");
    p.step(10);
}

// Level 2 again, but the player never fires: the soldiers and the red creature wear the health down to
// the lose panel.
void loss(Player& p) {
    waitForStartScreen(p);
    enterLevelThroughTheMenus(p, 2);
    p.until(
        "the loss",
        [&] {
            handleOverlay(p, p.battle());
            return p.count("lose") > 0;
        },
        60 * 300);
    p.until(
        "the lose panel filled", [&] { return p.battle()["panelFilled"].get<bool>(); }, 60 * 10);
    p.step(20);
    p.shot("lose_panel");
    p.keepState();
    p.step(30);
}

struct Demo {
    const char* name;
    int levelsWon;  // of the prepared store; -1: a new installation
    void (*play)(Player&);
};

constexpr Demo kDemos[] = {
    {"menus", 1, menus},
    {"arsenal", -1, arsenal},
    {"red_creature", 1, redCreature},
    {"green_creature", 2, greenCreature},
    {"loss", 1, loss},
};

void record(const Demo& d, const fs::path& outDir) {
    const fs::path saveDir =
        fs::temp_directory_path() / ("crosshair-demo-" + std::string(d.name) + "-" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    const fs::path settings = outDir / (std::string(d.name) + ".settings.plist");
    fs::remove(settings);
    if (d.levelsWon >= 0) {
        prepareStore(saveDir, d.levelsWon);
        fs::copy_file(saveDir / "settings.plist", settings);
    }
    {
        Player p(d.name, outDir, saveDir);
        d.play(p);
        p.finish();
        std::printf("demo_player: %s, %llu frames\n", d.name, static_cast<unsigned long long>(p.frame()));
    }
    fs::remove_all(saveDir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: demo_player OUT_DIR [NAME...]\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    fs::create_directories(outDir);
    std::vector<std::string> wanted(argv + 2, argv + argc);
    int failures = 0;
    for (const Demo& d : kDemos) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), d.name) == wanted.end()) continue;
        try {
            record(d, outDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "demo_player: %s\n", e.what());
            ++failures;
        }
    }
    for (const std::string& w : wanted) {
        bool known = false;
        for (const Demo& d : kDemos) known |= w == d.name;
        if (!known) {
            std::fprintf(stderr, "demo_player: no demo named '%s'\n", w.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
