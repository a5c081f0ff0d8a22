#pragma once
// Every trace event of the battle, with its fields. Scripted players rely on these names and meanings;
// each event is sent by exactly one function here, and nothing else in the battle calls the engine's
// trace directly.
//
//   "level"         n                   showLayer starts level n (the loading screen comes up)
//   "level_start"   n                   the loading screen has ended; level n begins
//   "wave"          n                   wave n of a level 1..7 starts
//   "spawn"         kind, opening       an enemy was created (kind 5 and 6 at opening 0)
//   "enemy_gone"    kind, opening       the death of an enemy of kind 1..5 was counted
//   "win"                               the level is won (showWin)
//   "view"          n                   the view changed to n (1 left, 2 middle, 3 right)
//   "gun"           id                  setGun made gun id current (1..4; another id hides every gun)
//   "shot"          gun, x, y, target   an accepted shot at the aim point (x, y); target "grenade",
//                                       "cover", "enemy" or "none"
//   "hit"           kind, zone, damage  a hit that does not kill; zone "head" or "body"
//   "kill"          kind, how           an enemy killed; how "head", "body" or "blast" (a gun kill of
//                                       the red creature is "body")
//   "reload"                            a reload starts
//   "player_hit"    damage, health      every hit on the player, health after it (the one reaching 0
//                                       included)
//   "enemy_grenade" x, y                an enemy grenade starts its flight from (x, y)
//   "lose"                              the level is lost (showLose)
//   "talk"          key                 a talk line is shown (every line of a talk)
//   "talk_end"      key                 the talk closed at line key (by a touch, a grant or the close button)
//   "tip"           name                a tip came up: "aim", "buttons", "health", "enemy_grenade",
//                                       "air_strike"
//   "pause", "resume"                   the pause overlay opened, closed
//   "grenade"       action              "throw", "restock" (an empty stock filled), "grant" (the talk's),
//                                       "blast" (the thrown grenade explodes); with "count", the stock after
//   "air_strike"    action              "launch", "restock", "grant"; with "count", the stock after
//   "medals"        n                   a result panel's medals (0 to 3)
//   "result"        panel, kills, accuracy, headshots, score
//                                       a result panel is filled ("accuracy" as shown, e.g. "75%")
//   "green_creature" step               the green creature: "silhouette", "created", "landed"
//   "language"      name                the player switched the game to language name ("zh", "en")
//
// Named here too, though the shell sends it, not the battle:
//   "save_alert"    cause               the start screen's notice (once a run) that this run's progress
//                                       is not kept: cause "in_use" (another copy owns the save folder),
//                                       "unreadable" (the settings file, left as it is) or "unwritable"
//                                       (a full disk or a read-only folder); the dialog's "alert" follows

#include <string>

#include "engine/Log.h"

namespace battle::trace {

inline void level(int n) { engine::trace::emit("level", {{"n", n}}); }
inline void language(const std::string& name) { engine::trace::emit("language", {{"name", name}}); }
inline void levelStart(int n) { engine::trace::emit("level_start", {{"n", n}}); }
inline void wave(int n) { engine::trace::emit("wave", {{"n", n}}); }
inline void spawn(int kind, int opening) { engine::trace::emit("spawn", {{"kind", kind}, {"opening", opening}}); }
inline void enemyGone(int kind, int opening) {
    engine::trace::emit("enemy_gone", {{"kind", kind}, {"opening", opening}});
}
inline void win() { engine::trace::emit("win"); }
inline void view(int n) { engine::trace::emit("view", {{"n", n}}); }
inline void gun(int id) { engine::trace::emit("gun", {{"id", id}}); }
inline void shot(int gun, float x, float y, const char* target) {
    engine::trace::emit("shot", {{"gun", gun}, {"x", x}, {"y", y}, {"target", target}});
}
inline void hit(int kind, const char* zone, int damage) {
    engine::trace::emit("hit", {{"kind", kind}, {"zone", zone}, {"damage", damage}});
}
inline void kill(int kind, const char* how) { engine::trace::emit("kill", {{"kind", kind}, {"how", how}}); }
inline void reload() { engine::trace::emit("reload"); }
inline void playerHit(int damage, int health) {
    engine::trace::emit("player_hit", {{"damage", damage}, {"health", health}});
}
inline void enemyGrenade(float x, float y) { engine::trace::emit("enemy_grenade", {{"x", x}, {"y", y}}); }
inline void lose() { engine::trace::emit("lose"); }
inline void talk(int key) { engine::trace::emit("talk", {{"key", key}}); }
inline void talkEnd(int key) { engine::trace::emit("talk_end", {{"key", key}}); }
inline void tip(const char* name) { engine::trace::emit("tip", {{"name", name}}); }
inline void pause() { engine::trace::emit("pause"); }
inline void resume() { engine::trace::emit("resume"); }
inline void grenade(const char* action, int count) {
    engine::trace::emit("grenade", {{"action", action}, {"count", count}});
}
inline void airStrike(const char* action, int count) {
    engine::trace::emit("air_strike", {{"action", action}, {"count", count}});
}
inline void medals(int n) { engine::trace::emit("medals", {{"n", n}}); }
inline void result(const char* panel, int kills, const std::string& accuracy, int headshots, int score) {
    engine::trace::emit(
        "result",
        {{"panel", panel}, {"kills", kills}, {"accuracy", accuracy}, {"headshots", headshots}, {"score", score}});
}
inline void greenCreature(const char* step) { engine::trace::emit("green_creature", {{"step", step}}); }
inline void saveAlert(const char* cause) { engine::trace::emit("save_alert", {{"cause", cause}}); }
// The player confirmed the reset of the whole progress on the options screen.
inline void progressReset() { engine::trace::emit("progress_reset"); }

}  // namespace battle::trace
