#pragma once
// A player for tests who works from what the game shows: the "state" line (the screen, the battle's
// health, ammunition, talks, tips, panels, every live enemy with its head and body, the enemy grenades
// in flight, the HUD buttons) and the trace (what a player hears: a shot that went off, where it
// landed), never the battle's insides.
//
// In a battle it closes talks once their text has faded in, dismisses tips, and handles each gun as a
// player must: the pistol and the sniper rifle fire when the finger lifts, so it puts the finger on
// the target and lifts it there once the gun's interval has passed; the AK47 and the Gatling gun fire
// while the finger is down and moving, so it holds the finger down and drags it after the target. It
// aims at the head of the newest exposed enemy (the newest one takes a shot where two overlap) and
// at the body when a head shot missed, shoots enemy grenades out of the air once they are close
// enough to hit, throws grenades at the green creature (gunfire passes through it), at crowds and,
// with a gun that fires once a lift, at the red creature, and calls air strikes when its health runs
// low.
//
// Every input goes through the player, so it can also be written as a runner script, line by line at
// its frame; the runner replays such a script to the same end:
//   crosshair --headless --seed SEED --save-dir EMPTY_DIR --script FILE --shot-dir DIR --trace t.jsonl
//
//   ScriptedPlayer p(harness);
//   p.tap(400, 101);                                   // Start (a first run goes into level 1)
//   EXPECT_EQ(p.playBattle(60 * 600), ScriptedPlayer::End::Won);
//   p.pressContinue();

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "Harness.h"

namespace crosshair::test {

class ScriptedPlayer final {
public:
    struct Options {
        std::string scriptPath;  // where every input is also written as a runner script ("" = nowhere)
        std::string shotDir;     // where shot() also draws a PNG at once ("" = nowhere)
    };
    explicit ScriptedPlayer(Harness& h, Options options = {});

    Harness& harness() { return h_; }

    // ---- input, each also written as a script line at its frame
    // A touch down and up at (x, y), design points; runs two steps.
    void tap(float x, float y);
    // The back key; runs two steps.
    void back();
    // A finger down at (xs[0], y), moved through the others, lifted where it ends; one step each.
    void swipe(float y, std::initializer_list<float> xs);
    void wait(int frames) { h_.step(frames); }
    // A picture of this moment, once per name: a `shot NAME.png` and a `state` line in the script,
    // and NAME.png in the shot folder.
    void shot(const std::string& name);
    // Ends the script: a state line, then quit `frames` later.
    void finishScript(int frames = 30);

    // ---- what is seen
    // The state line's "battle" part now (the event is not kept).
    Json battle();
    // The current menu screen's name ("start", "map", "task", "weapons", "achievements", "help", or
    // "none" in a battle).
    std::string screen();
    bool waitForScreen(const std::string& name, int maxFrames = 240);

    // ---- the battle
    enum class End { Won, Lost, TimedOut };
    struct Tactics {
        bool areaWeapons = true;  // grenades at crowds, air strikes when health is low
        int crowd = 4;            // how many exposed enemies make a crowd
        bool shootGrenadesInFlight = true;
        // After this many frames of the running battle (from its start) the player stops fighting:
        // it only moves talks on and dismisses tips, and so falls in a battle without end (-1: never).
        int fightFrames = -1;
    };
    // Run every frame before the player's own choice with the state's "battle" part; true when it took
    // the frame (gave input, or chose to let it pass).
    using Hook = std::function<bool(const Json& battle)>;
    // Plays the battle on screen until a result panel is filled (Won or Lost), or maxFrames pass.
    End playBattle(int maxFrames, const Tactics& tactics, const Hook& hook = {});
    End playBattle(int maxFrames) { return playBattle(maxFrames, Tactics{}); }
    // The filled panel's buttons: the win panel's Continue, either panel's back to the tasks.
    void pressContinue();
    void pressPanelBack();

    // What the player did in battles so far.
    int shotsFired() const { return shots_; }
    // Lifts of the pistol or the rifle on a target that fired nothing and began no reload (one that
    // came inside the gun's interval would be one).
    int refusedLifts() const { return refusedLifts_; }
    int grenadeShotsDown() const { return grenadesShotDown_; }
    int grenadesThrown() const { return grenades_; }
    int airStrikesCalled() const { return airStrikes_; }

    static constexpr float kGrenadeButtonX = 59, kGrenadeButtonY = 60;
    static constexpr float kAirStrikeButtonX = 59, kAirStrikeButtonY = 164;
    // Where a touch moves a talk on or dismisses a tip without hitting a button or an enemy (the aim
    // lands on the sky at the right edge).
    static constexpr float kHarmlessX = 790, kHarmlessY = 300;

private:
    struct Aim {
        float x = 0, y = 0;  // the finger, design points
        std::string what;    // "grenade", or the enemy's kind and opening
    };
    // One choice from the battle's state; true when the battle has ended (a filled panel).
    bool decide(const Json& s, const Tactics& tactics);
    // Reads the trace events since the last look: accepted shots and where they landed.
    void listen();
    std::optional<Aim> chooseTarget(const Json& s, const Tactics& tactics);
    void fire(const Json& s, const std::optional<Aim>& aim);
    bool throwAtGreenCreature(const Json& s);
    void pressGrenade();
    void pressAirStrike();
    // The finger that aims, held across frames (the automatic guns fire while it is down).
    void fingerDown(float x, float y);
    void fingerMove(float x, float y);
    void fingerUp();
    void line(const char* action, float x, float y);
    // The frames that must pass after an accepted shot before the gun takes the next one.
    static int gapOf(int gunId);
    static bool onButton(const Json& s, float x, float y);

    Harness& h_;
    std::ofstream out_;
    std::string shotDir_;
    std::set<std::string> taken_;
    size_t seen_ = 0;  // trace events already listened to
    bool down_ = false;
    float fx_ = 0, fy_ = 0;
    std::string aimedAt_;          // what the finger was put on
    std::string missedAt_;         // the last target whose head a shot missed
    uint64_t lastShot_ = 0;        // the frame of the last accepted shot
    uint64_t lastAreaWeapon_ = 0;  // the frame of the last grenade or air strike
    int healthAtStrike_ = 101;     // the health when the last air strike was called in this level
    uint64_t levelStarted_ = 0;    // the frame the running battle began
    bool greenTalked_ = false;
    uint64_t greenLanded_ = 0;
    uint64_t liftAt_ = 0;  // the frame of a lift that fire() gave, until it is judged
    int shots_ = 0, grenadesShotDown_ = 0, grenades_ = 0, airStrikes_ = 0, refusedLifts_ = 0;
    End end_ = End::TimedOut;
};

}  // namespace crosshair::test
