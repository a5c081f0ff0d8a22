#pragma once
// A player for tests who works from what the game shows: the "state" line (the screen, the battle's
// health, ammunition, talks, tips, panels, every live enemy with its head and body, the enemy grenades
// in flight, the HUD buttons) and the trace, never the battle's insides. In a battle it closes talks
// once their text has faded in, dismisses tips, shoots enemy grenades out of the air, aims at heads
// (and now and then at bodies) of the newest exposed enemy with the pace of the gun in hand, throws
// grenades at the green creature and at crowds, and calls air strikes when its health runs low.
//
// Every input goes through the player, so it can also be written as a runner script, line by line at
// its frame; the runner replays such a script to the same end:
//   crosshair --headless --seed SEED --save-dir EMPTY_DIR --script FILE --shot-dir DIR --trace t.jsonl
//
//   ScriptedPlayer p(harness);
//   p.tap(400, 101);                                   // Start (a first run goes into level 1)
//   EXPECT_EQ(p.playBattle(60 * 600), ScriptedPlayer::End::Won);
//   p.pressContinue();

#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "Harness.h"

namespace crosshair::test {

class ScriptedPlayer final {
public:
    // `scriptPath`: where every input is also written as a runner script ("" = nowhere).
    explicit ScriptedPlayer(Harness& h, const std::string& scriptPath = {});

    Harness& harness() { return h_; }

    // ---- input, each also written as a script line at its frame
    // A touch down and up at (x, y), design points; runs two steps.
    void tap(float x, float y);
    // The back key; runs two steps.
    void back();
    // A finger down at (xs[0], y), moved through the others, lifted where it ends; one step each.
    void swipe(float y, std::initializer_list<float> xs);
    void wait(int frames) { h_.step(frames); }
    // A `shot NAME.png` and a `state` line in the script at this frame, once per name (nothing when
    // no script is written).
    void shot(const std::string& name);
    // Ends the script: a state line, then quit `frames` later.
    void finishScript(int frames = 30);
    bool writing() const { return out_.is_open(); }

    // ---- what is seen
    // The state line's "battle" part now (the event is not kept).
    Json battle();
    // The current menu screen's name ("start", "map", "task", "weapons", "achievements", "help", or
    // "none" in a battle).
    std::string screen();
    bool waitForScreen(const std::string& name, int maxFrames = 240);
    // Trace events of the latest level attempt (since its "level" event), of that name.
    std::vector<Json> sinceLevel(const std::string& name) const;

    // ---- the battle
    enum class End { Won, Lost, TimedOut };
    struct Tactics {
        bool areaWeaponsOnCrowds = true;  // grenades at crowds, air strikes when health is low
        int crowd = 4;                    // how many enemies make a crowd
        bool shootGrenadesInFlight = true;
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
    // The HUD's grenade and air-strike buttons (an empty stock is filled by the first press).
    void pressGrenade();
    void pressAirStrike();

    // What the player did in battles so far.
    int shotsFired() const { return shots_; }
    int grenadesThrown() const { return grenades_; }
    int airStrikesCalled() const { return airStrikes_; }

    static constexpr float kGrenadeButtonX = 59, kGrenadeButtonY = 60;
    static constexpr float kAirStrikeButtonX = 59, kAirStrikeButtonY = 164;
    // Where a touch moves a talk on or dismisses a tip without hitting a button or an enemy (the aim
    // lands on the sky at the right edge).
    static constexpr float kHarmlessX = 790, kHarmlessY = 300;

private:
    // One choice from the battle's state; true when the battle has ended (a filled panel).
    bool decide(const Json& s, const Tactics& tactics);
    bool shootGrenadeInFlight(const Json& s);
    bool throwAtGreenCreature(const Json& s);
    bool aimAndFire(const Json& s);
    // The frames to let pass after a shot so that the next one is not refused by the gun's interval.
    static int paceOf(int gunId);
    static bool onButton(const Json& s, float x, float y);
    size_t levelStart() const;

    Harness& h_;
    std::ofstream out_;
    std::set<std::string> taken_;
    int shots_ = 0, grenades_ = 0, airStrikes_ = 0;
    uint64_t lastAreaWeapon_ = 0;
    End end_ = End::TimedOut;
};

}  // namespace crosshair::test
