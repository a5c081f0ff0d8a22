#pragma once
// Where a new enemy stands on its battlefield's backdrop: position (backdrop points, origin bottom
// left), scale and z-order among the cover pieces (cover is at 3, two pieces at 5). Plain data.

namespace battle {

struct Placement {
    float x = 0, y = 0;  // the backdrop's origin when the opening is not in the table
    float scale = 1;
    int zOrder = 2;  // 2 behind every cover piece, 4 in front of the z-3 pieces
};

// Kinds 5 and 6 (the biochemical enemies) stand at their own fixed place whatever is asked.
Placement enemyPlacement(int battlefield, int kind, int opening);

}  // namespace battle
