#pragma once
// The end of a level: medals from the headshot ratio, the figures of the result panels, which result
// entries an attempt writes, and where Continue leads. (The level key of the result maps is the
// records' business.)

#include <optional>
#include <string>

namespace battle {

// Headshot kills over kills; none when there is no kill (not a number: never stored, no medal).
std::optional<float> headshotRatio(int headshots, int kills);

// 0 to 3 medals from the headshot ratio: above 0.5 three, above 0.25 two, above 0.05 one, else none
// (and none without a kill). Decided on the exact ratio, so 1 headshot in 20 kills is not above 0.05.
int medals(int headshots, int kills);
// The panel's medal pictures carry the tags 11, 12, 13; the first `medals` of them are shown.
constexpr int kFirstMedalTag = 11;
inline bool medalShown(int tag, int medals) { return tag >= kFirstMedalTag && tag < kFirstMedalTag + medals; }

enum class Panel { Win, Lose };

// The accuracy label: the truncated percentage of shots that hit, "%d%%" ("75%", "33%"); "100%" when
// every shot hit; with no shot "0%" on the win panel and "0" on the lose panel.
std::string accuracyText(int hits, int shots, Panel panel);

// The attempt's figures as the panel shows them.
struct AttemptCounts {
    int kills = 0;
    int hits = 0;
    int shots = 0;
    int headshots = 0;
    int score = 0;
};
struct PanelFigures {
    std::string kills, accuracy, headshots, score;
    int medals = 0;
    std::optional<float> ratio;
};
PanelFigures panelFigures(const AttemptCounts& counts, Panel panel);

// A won attempt writes score, medals, headshots, kills and ratio of its level; a lost one only its
// score and medals: the other three keep the last won attempt's.
inline bool writesKillsAndHeadshots(Panel panel) { return panel == Panel::Win; }

// What Continue on the win panel does after `level`.
enum class ContinueTo {
    NextLevel,      // levels 1 and 2: unlock the next task and start it at once
    WeaponsScreen,  // levels 3 to 6: unlock the next task, then the weapons screen before it
    MapScreen,      // level 7 and above (7 and 11): back to the map screen
};
ContinueTo continueAfter(int level);

}  // namespace battle
