// The geometry of the three battlefields that the game code relies on: backdrop sizes, the cover
// pieces and where they sit, the rectangles that stop shots, and every spawn opening with the point
// and scale its soldier is drawn at. All positions are backdrop points, origin bottom-left; pictures
// and soldiers are placed by their centre.
#pragma once

#include <string>
#include <vector>

namespace artgen {

// Every soldier frame has this source size; hit boxes are measured in it (origin bottom-left).
constexpr int kSoldierW = 180, kSoldierH = 240;

struct Box {
    double x, y, w, h;  // lower-left corner and size
};

struct CoverPiece {
    std::string picture;
    double x, y;  // centre
    int z;
};

enum class Move { Stay, Rise, Crouch, Advance, Walk, Jump };

struct Opening {
    int id;
    double x, y, scale;
    int z;                   // 4 in front of the z-3 cover pieces, 2 behind all cover
    std::vector<int> kinds;  // soldier kinds that may come out here
    Move entry;              // how its soldiers (most of them) come out
    double tx, ty;           // walk or jump target (same as x, y otherwise)
};

struct Battlefield {
    int id;
    int width, height;
    std::string backdrop;
    std::vector<CoverPiece> cover;
    std::vector<Box> shotRects;  // the cover rectangles that stop shots on this backdrop
    std::vector<Opening> openings;
};

const Battlefield& battlefield(int id);  // 1 to 3

// Region of a soldier drawn at (x, y) with `scale`: the union of every kind's body box.
Box soldierExtent(double x, double y, double scale);

}  // namespace artgen
