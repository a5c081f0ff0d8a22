/*
 * Keeps the hit boxes in tables and picks one by kind and pose, with no box at all for a kind it
 * does not know.
 */
#include "battle/EnemyBoxes.h"

namespace battle {

namespace {

struct PoseBoxes {
    // Left, bottom, width, height: kind 1's standing head {51, 100, 30, 29} spans x 51 to 81 and y
    // 100 to 129, wholly inside its body box, so a point there lies in both.
    engine::Rect standBody, standHead, crouchBody, crouchHead;
};

// Soldiers, kinds 1 to 4.
const PoseBoxes kSoldiers[4] = {
    {{42, 3, 54, 126}, {51, 100, 30, 29}, {35, 6, 60, 105}, {50, 82, 26, 29}},
    {{38, 8, 62, 116}, {45, 101, 25, 26}, {33, 9, 63, 87}, {45, 65, 30, 31}},
    {{67, 4, 48, 132}, {73, 108, 31, 30}, {33, 9, 63, 87}, {45, 65, 30, 31}},
    {{59, 5, 64, 129}, {67, 101, 38, 35}, {59, 5, 55, 94}, {66, 64, 33, 35}},
};
// The red biochemical enemy (kind 5) has one pose.
const engine::Rect kRedHead{114, 127, 74, 34};
const engine::Rect kRedBody{121, 11, 70, 153};

}  // namespace

std::optional<engine::Rect> enemyHeadBox(int kind, bool standing) {
    if (kind >= 1 && kind <= 4) return standing ? kSoldiers[kind - 1].standHead : kSoldiers[kind - 1].crouchHead;
    if (kind == 5) return kRedHead;
    return std::nullopt;
}

std::optional<engine::Rect> enemyBodyBox(int kind, bool standing) {
    if (kind >= 1 && kind <= 4) return standing ? kSoldiers[kind - 1].standBody : kSoldiers[kind - 1].crouchBody;
    if (kind == 5) return kRedBody;
    return std::nullopt;
}

}  // namespace battle
