#pragma once
// The game's random numbers. Every random choice of the game goes through lrand48(), seeded once at start.

#include <cstdlib>

namespace engine {
// Seeds lrand48 (the runner calls it once, from --seed or the clock).
void seedGameRandom(long seed);
// A uniform fraction in [0, 1): lrand48() / 2^31.
inline double randomFraction() { return double(lrand48()) / 2147483648.0; }
}  // namespace engine
