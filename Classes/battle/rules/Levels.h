#pragma once
// The levels by name: the seven tasks of the first map and the second map's one endless battle, the
// talk keys of the battle, and what each level sets up when it starts. Plain data, no scene.

namespace battle {

constexpr int kFirstMapLevels = 7;   // levels 1..7 are the first map's tasks
constexpr int kEndlessLevel = 11;    // the second map's battle
constexpr int kEndlessLevelKey = 8;  // its key in the result maps, which is also its task number

// The endless battle: no level file, releases in batches of 4 at random openings, never won; the
// enemy counter shows no total. (Every level above the first map's is taken for it.)
constexpr bool isEndless(int level) { return level > kFirstMapLevels; }
constexpr bool isFirstMapLevel(int level) { return level >= 1 && level <= kFirstMapLevels; }
// The key of a level's results: its own number on the first map, 8 for the endless battle.
constexpr int levelKey(int level) { return isFirstMapLevel(level) ? level : kEndlessLevelKey; }

// The talks' first lines (keys of the text file); a talk moves on line by line from there.
namespace talk {
constexpr int kLevelOne = 1008;       // the commander's briefing, then the player's answer (1009)
constexpr int kLevelTwo = 1010;       // then 1011
constexpr int kGreenCreature = 1012;  // level 3, when the green creature has come out: 1012 to 1014
constexpr int kGrenadeGrant = 1014;   // its last line: moving on grants grenades
constexpr int kAirStrike = 1018;      // low health in level 2, or wave 6 of level 5: grants air strikes
}  // namespace talk

// What a level sets up when its loading screen ends.
struct LevelSetup {
    int battlefield;  // 1..3: the backdrop, its cover and its openings
    int forcedGun;    // 1..4, or 0 where the gun chosen on the weapons screen stays
    int startView;    // 1..3, or 0 where the backdrop is left where it is
    int openingTalk;  // the first key of the talk the level opens with, or 0
    int recordCode;   // what the host's event recorder gets when the level starts, or -1
    int talkWave;     // the wave whose start brings the air-strike talk 1.5 s later, or 0
};
// The set-up of a level; a number that is no level gets battlefield 2 and nothing else.
const LevelSetup& levelSetup(int level);

// The battlefield of a level: 1 for level 1, 2 for the rest of the first map, 3 for the endless battle.
inline int battlefieldOf(int level) { return levelSetup(level).battlefield; }

}  // namespace battle
