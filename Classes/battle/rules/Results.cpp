/*
 * Turns an attempt's raw counts into the texts, ratio and medals of a result panel, and picks the
 * next screen by level. panelFigures combines the other helpers and holds no state.
 */
#include "battle/rules/Results.h"

#include <cstdint>
#include <cstdio>

namespace battle {

namespace {
std::string number(long long n) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", n);
    return text;
}
}  // namespace

std::optional<float> headshotRatio(int headshots, int kills) {
    if (kills == 0) return std::nullopt;
    return static_cast<float>(headshots) / static_cast<float>(kills);
}

int medals(int headshots, int kills) {
    if (kills <= 0) return 0;
    const int64_t h = headshots, k = kills;
    // Multiplying out avoids float rounding, and 64 bits keep the products from overflowing. The
    // limits are strict: 5 headshots in 10 kills fail here and earn two medals.
    if (h * 2 > k) return 3;
    if (h * 4 > k) return 2;
    if (h * 20 > k) return 1;
    return 0;
}

std::string accuracyText(int hits, int shots, Panel panel) {
    if (shots <= 0) return panel == Panel::Win ? "0%" : "0";
    // Also caps the figure when hits exceed shots.
    if (hits >= shots) return "100%";
    // Whole-number arithmetic: a float quotient would show 53 hits of 100 as 52%.
    const int64_t percent = hits <= 0 ? 0 : static_cast<int64_t>(hits) * 100 / shots;
    return number(percent) + "%";
}

PanelFigures panelFigures(const AttemptCounts& counts, Panel panel) {
    PanelFigures f;
    f.kills = number(counts.kills);
    f.accuracy = accuracyText(counts.hits, counts.shots, panel);
    f.headshots = number(counts.headshots);
    f.score = number(counts.score);
    f.ratio = headshotRatio(counts.headshots, counts.kills);
    f.medals = medals(counts.headshots, counts.kills);
    return f;
}

ContinueTo continueAfter(int level) {
    if (level <= 2) return ContinueTo::NextLevel;
    if (level <= 6) return ContinueTo::WeaponsScreen;
    return ContinueTo::MapScreen;
}

}  // namespace battle
