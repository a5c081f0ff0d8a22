/*
 * Picks an opening and a kind for each new enemy. chooseRelease draws a kind, tries that kind's
 * ordered list through getEmptyKouIDforEnemyID and falls back to kind 2 with a random opening from
 * getEmptyKouID; on battlefield 3 getEnemyIDForKou goes the other way, from an opening to a kind.
 * Openings count from 1 but index the occupancy from 0. The occupancy is only read here, so
 * marking an opening as taken is up to the caller.
 */
#include "battle/rules/SpawnRules.h"

#include <initializer_list>

#include "engine/Log.h"

namespace battle {

namespace {

using List = std::initializer_list<int>;

// Openings `getEmptyKouID` never draws, by battlefield (1..3) and view (1..3).
List outOfView(int battlefield, int view) {
    // static keeps the numbers alive: a returned List only points at them and would dangle if the
    // table were local to the call.
    static const List kOut[3][3] = {
        {{1, 2, 3, 5, 13}, {5, 7, 9}, {7, 8, 9, 10}},
        {{1, 2, 3, 4}, {1, 2, 3, 10, 11, 12}, {10, 11, 12}},
        {{7}, {7}, {7}},
    };
    if (battlefield == 3) return kOut[2][0];  // the whole of battlefield 3 is always in view
    if (battlefield < 1 || battlefield > 2 || view < 1 || view > 3) return {};
    return kOut[battlefield - 1][view - 1];
}

// Openings tried in order by kind (1, 3, 4), by battlefield (1, 2) and view (1..3).
List kindList(int battlefield, int kind, int view) {
    static const List kLists[2][3][3] = {
        {
            {{7, 8, 9}, {1, 2, 8, 9}, {1, 2}},
            {{7, 11, 12}, {1, 2, 11, 12}, {1, 2, 11, 12}},
            {{6, 8, 10, 9}, {6, 8, 10, 13}, {6, 13}},
        },
        {
            {{5, 6, 11, 12}, {4, 5, 6}, {1, 2, 4, 5, 6}},
            {{10, 5, 6, 7, 9}, {4, 5, 6, 7, 9}, {4, 5, 6, 7, 9}},
            {{5, 6, 11, 12}, {5, 6}, {5, 6, 1, 2}},
        },
    };
    const int k = kind == 1 ? 0 : kind == 3 ? 1 : kind == 4 ? 2 : -1;
    if (k < 0 || battlefield < 1 || battlefield > 2 || view < 1 || view > 3) return {};
    return kLists[battlefield - 1][k][view - 1];
}

// How many numbers the draw of `getEmptyKouID` covers on a battlefield.
double drawSpan(int battlefield) { return battlefield == 1 ? 12.999 : battlefield == 2 ? 11.999 : 10.999; }

constexpr int kFurtherDraws = 2000;

}  // namespace

int getEmptyKouID(int battlefield, int view, const Occupancy& occupied, const std::function<double()>& draw) {
    bool struck[13] = {};
    for (int o : outOfView(battlefield, view)) struck[o - 1] = true;
    for (int i = 0; i < 13; ++i)
        if (occupied[size_t(i)] > 0) struck[i] = true;
    // On battlefields 2 and 3 the numbers past the last opening are not struck as out of view, so
    // any can be true with every real opening taken; the capped loop below then ends the search.
    bool any = false;
    for (bool s : struck) any = any || !s;
    if (!any) return 0;
    const double span = drawSpan(battlefield);
    for (int attempt = 0; attempt <= kFurtherDraws; ++attempt) {
        // Truncation gives each index about the same chance: on battlefield 1 a draw of 0.5 gives
        // int(6.4995) = 6, opening 7.
        const int index = int(draw() * span);
        if (index >= 0 && index < 13 && !struck[index]) return index + 1;
    }
    engine::log("getEmptyKouID: no free opening in view on battlefield %d after %d draws", battlefield, kFurtherDraws);
    return -1;
}

int getEmptyKouIDforEnemyID(int battlefield, int view, int kind, const Occupancy& occupied) {
    for (int o : kindList(battlefield, kind, view))
        if (occupied[size_t(o - 1)] == 0) return o;
    return -1;
}

std::vector<int> kindsForKou(int opening) {
    static const List kKinds[11] = {{1, 2, 4}, {1, 2, 4}, {1, 2, 4}, {2, 4}, {1, 2, 3}, {2},
                                    {},        {2, 3},    {2, 3},    {2, 3}, {1, 2, 3}};
    if (opening < 1 || opening > 11) return {};
    return std::vector<int>(kKinds[opening - 1]);
}

int getEnemyIDForKou(int battlefield, int opening, double r) {
    if (battlefield != 3) return -1;
    const std::vector<int> kinds = kindsForKou(opening);
    if (kinds.empty()) return -1;
    // With three kinds, r = 0.5 gives int(2.999 x 0.5) = 1, the second kind.
    size_t index = size_t((double(kinds.size()) - 0.001) * r);
    if (index >= kinds.size()) index = kinds.size() - 1;
    return kinds[index];
}

Release chooseRelease(int battlefield, int view, const std::array<float, 5>& weights, double r, bool redAlive,
                      const Occupancy& occupied, const std::function<double()>& draw) {
    int kind = chooseKind(weights, r);
    if (kind == 5 && redAlive) kind = 2;
    if (kind == 5) return {5, 0};
    int opening = kind == 2 ? -1 : getEmptyKouIDforEnemyID(battlefield, view, kind, occupied);
    // -1 covers kind 2, a full list and battlefield 3, which has no lists, so there anything but
    // kind 5 comes out as kind 2.
    if (opening == -1) {
        kind = 2;
        opening = getEmptyKouID(battlefield, view, occupied, draw);
    }
    return {kind, opening};
}

bool isKouInView(int battlefield, int view, int opening) {
    const int count = battlefield == 1 ? 13 : battlefield == 2 ? 12 : battlefield == 3 ? 11 : 0;
    if (opening < 1 || opening > count) return false;
    for (int o : outOfView(battlefield, view))
        if (o == opening) return false;
    return true;
}

}  // namespace battle
