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
//   "gun"           id                  setGun made gun id (1..4) current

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

}  // namespace battle::trace
