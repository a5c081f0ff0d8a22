#pragma once
// The results of one level: what a run of the battle holds for it, and the best of every run that the
// stored task record keeps. A record only ever rises, through raiseTo.

#include <functional>
#include <string>

struct LevelRecord {
    int score = 0;
    int medals = 0;
    int headshots = 0;
    int kills = 0;
    float headshotRatio = 0;  // headshots over kills, 0..1

    // Takes each value of `other` that is strictly greater than this one's; a ratio that is not a
    // number is never taken. Returns whether anything changed.
    bool raiseTo(const LevelRecord& other);

    bool operator==(const LevelRecord& other) const = default;
};

// The key a level's results are held under: levels 1..7 their own, any other (11, the second map's
// battle) 8, the second map's task type.
int levelKey(int level);

// The record this run holds for a level (by its task type), as the battle layer keeps it.
using HeldRecords = std::function<LevelRecord(int level)>;

// A stored count of something the player holds (the grenade stock, the air strikes): a count below 0,
// possible only in a hand-edited settings file, reads as 0.
int readStoredCount(const std::string& key);

// Adds two stored values without leaving the range of an int, whatever a hand-edited settings file
// holds.
int addCapped(int sum, int value);
