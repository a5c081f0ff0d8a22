/*
 * Looks up an enemy's spot in its battlefield's table by opening, then lets the fixed places of
 * kinds 5 and 6 and the z-order rule override it.
 */
#include "battle/EnemyPlacement.h"

namespace battle {

namespace {

struct Spot {
    float x, y, scale;
};

constexpr Spot kBattlefield1[13] = {
    {797.5f, 285, 1},     {908.5f, 280, 0.8f},  {851.5f, 276, 0.85f}, {667, 268, 0.7f},    {1159.5f, 255, 1},
    {549, 301.5f, 0.7f},  {213.5f, 285, 0.7f},  {446, 283, 0.5f},     {25, 311.5f, 0.55f}, {388.5f, 473, 0.65f},
    {627, 316.5f, 0.55f}, {742.5f, 318, 0.65f}, {879.5f, 457, 0.5f},
};
constexpr Spot kBattlefield2[12] = {
    {1184, 247.5f, 0.75f}, {1177, 309, 0.7f},    {1034, 315, 0.7f}, {892.5f, 441, 0.55f},
    {777.5f, 320, 0.5f},   {600.5f, 323, 0.5f},  {656, 313, 0.7f},  {425.5f, 328.5f, 0.6f},
    {465, 313, 0.7f},      {148.5f, 394, 0.65f}, {43, 309, 0.7f},   {37, 247.5f, 0.75f},
};
constexpr Spot kBattlefield3[11] = {
    {633.5f, 203, 0.75f}, {240, 204.5f, 0.7f},  {834.5f, 318, 0.8f},  {335.5f, 319, 0.65f},
    {612.5f, 319, 0.7f},  {416.5f, 191, 0.6f},  {87, 480.5f, 0.6f},   {413.5f, 576, 0.5f},
    {553.5f, 580, 0.55f}, {264.5f, 602, 0.65f}, {471.5f, 339, 0.65f},
};

}  // namespace

Placement enemyPlacement(int battlefield, int kind, int opening) {
    Placement p;
    const Spot* table = battlefield == 1   ? kBattlefield1
                        : battlefield == 2 ? kBattlefield2
                        : battlefield == 3 ? kBattlefield3
                                           : nullptr;
    // Each count must equal its table's length, since the range test below relies on it to stay
    // inside the array.
    const int count = battlefield == 1 ? 13 : battlefield == 2 ? 12 : battlefield == 3 ? 11 : 0;
    // Openings count from 1: opening 3 of battlefield 2 reads entry 2, (1034, 315) at scale 0.7.
    // Opening 0 or an unknown battlefield keeps Placement's defaults.
    if (table && opening >= 1 && opening <= count) {
        const Spot& s = table[opening - 1];
        p.x = s.x;
        p.y = s.y;
        p.scale = s.scale;
    }
    if (kind == 5) p = {577, 417, 0.3f, 4};
    if (kind == 6) p = {585, 291, 0.402f, 4};
    // Depends on battlefield and opening alone; soldiers at other openings keep z-order 2.
    const bool inFront = (battlefield == 3 && (opening == 1 || opening == 2)) || (battlefield == 2 && opening == 11);
    if (inFront) p.zOrder = 4;
    if (kind == 5 || kind == 6) p.zOrder = 4;
    return p;
}

}  // namespace battle
