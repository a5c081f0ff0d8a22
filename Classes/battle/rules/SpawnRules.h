#pragma once
// Spawn openings: which numbered opening of a battlefield's cover an enemy comes out of, and in the
// second map's endless battle which kind comes out of a drawn opening. Plain functions over the
// occupancy of the openings and the view; no scene.
//
// Openings: battlefield 1 has 1..13, battlefield 2 1..12, battlefield 3 1..11 (7 never used); 0 is no
// opening (the biochemical enemies). Views: 1 left, 2 middle, 3 right part of the wide backdrop.

#include <array>
#include <functional>
#include <vector>

#include "battle/rules/LevelPlan.h"

namespace battle {

// Index opening - 1 (0..12): above 0 while an enemy stands in that opening.
using Occupancy = std::array<int, 13>;

// A random free opening in view; 0 when none of the 13 numbers is free (struck as out of view or
// taken); -1 when 2000 further draws found none (a full battlefield 2 or 3, whose draw covers fewer
// than 13 numbers, ends so). `draw` gives fractions in [0, 1).
int getEmptyKouID(int battlefield, int view, const Occupancy& occupied, const std::function<double()>& draw);

// The first free opening of the kind's list for battlefield 1 or 2 in this view; -1 when all are
// taken, for kinds other than 1, 3, 4 and for views other than 1..3.
int getEmptyKouIDforEnemyID(int battlefield, int view, int kind, const Occupancy& occupied);

// A kind (each allowed one about equally likely, by r in [0, 1)) for an enemy released at this opening
// of battlefield 3; -1 when the opening admits no kind or another battlefield is asked.
int getEnemyIDForKou(int battlefield, int opening, double r);

// One release of a wave in levels 1 to 7: the kind drawn with r from the wave's weights (kind 2 when
// the draw falls beyond them, and in place of a second red creature while one lives); the red creature
// takes no opening (0); kinds 1, 3 and 4 take the first free opening of their list, and a kind whose
// list is full, or kind 2, becomes kind 2 at a random free opening in view. An opening of 0 or below
// for another kind means no opening is free.
struct Release {
    int kind;
    int opening;
};
Release chooseRelease(int battlefield, int view, const std::array<float, 5>& weights, double r, bool redAlive,
                      const Occupancy& occupied, const std::function<double()>& draw);

// The kinds that may come out of an opening of battlefield 3, in increasing order.
std::vector<int> kindsForKou(int opening);

// Whether `getEmptyKouID` may ever give this opening in this view.
bool isKouInView(int battlefield, int view, int opening);

}  // namespace battle
