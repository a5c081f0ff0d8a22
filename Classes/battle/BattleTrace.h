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

#include "engine/Log.h"

namespace battle::trace {

inline void level(int n) { engine::trace::emit("level", {{"n", n}}); }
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

}  // namespace battle::trace
