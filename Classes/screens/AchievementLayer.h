#pragma once
// The achievements screen: totals over the eight levels' stored records (headshots, kills, best
// headshot rate, medals, best score), the weapons the player has, and three worldwide placings that
// are looked up in fixed tables from the player's progress and totals (nothing is fetched).
// Every time the screen comes in it first raises the stored records to any better result the battle
// layer holds. Its back button reports code kBack (1).

#include <vector>

#include "engine/engine.h"
#include "screens/BaseUILayer.h"

class AchievementLayer final : public BaseUILayer {
public:
    static AchievementLayer* create();
    bool init() override;

    enum Code { kBack = 1 };
    // Level types whose records are summed.
    static constexpr int kFirstLevelType = 1;
    static constexpr int kLastLevelType = 8;

    void leftInScreen() override;
    void rightInScreen() override;
    // Raises the stored records to the battle layer's, then rewrites every value label.
    void reloadData();
    void onBackSelected(engine::Ref* sender);
    void languageChanged() override;

    // Placings in percent ("top N%"). lastOpen is the highest unlocked level type, 1..8.
    static int headshotPlacing(int lastOpen, int headshots);
    static int scorePlacing(int lastOpen, int bestScore);
    static int medalPlacing(int medals);

    engine::LabelTTF* getHeadshotNumLabel() const { return headshotNumLabel; }
    engine::LabelTTF* getKillNumLabel() const { return killNumLabel; }
    engine::LabelTTF* getHeadshotRateLabel() const { return headshotRateLabel; }
    engine::LabelTTF* getHeadshotRankLabel() const { return headshotRankLabel; }
    engine::LabelTTF* getMedalNumLabel() const { return medalNumLabel; }
    engine::LabelTTF* getMedalRankLabel() const { return medalRankLabel; }
    engine::LabelTTF* getWeaponsLabel() const { return weaponsLabel; }
    engine::LabelTTF* getBestScoreLabel() const { return bestScoreLabel; }
    engine::LabelTTF* getScoreRankLabel() const { return scoreRankLabel; }

private:
    engine::LabelTTF* addLabel(engine::Node* parent, const char* text, engine::Vec2 position,
                               const engine::Color3B& color);
    void buildLabels(engine::Node* backdrop);
    // A caption (by its text key) and the value label right of it: the value at `valueX`, or further
    // right when the caption is wider (a longer language).
    engine::LabelTTF* addCaptioned(engine::Node* parent, const char* key, engine::Vec2 position, float valueX,
                                   const engine::Color3B& valueColor);
    // Sets every caption's text again and moves its value past it.
    void placeCaptions();
    struct Caption {
        engine::RefPtr<engine::LabelTTF> caption;
        const char* key;
        engine::RefPtr<engine::LabelTTF> value;  // null when the value sits on a line of its own
        float valueX;
    };
    std::vector<Caption> captions;

    engine::RefPtr<engine::LabelTTF> headshotNumLabel;
    engine::RefPtr<engine::LabelTTF> killNumLabel;
    engine::RefPtr<engine::LabelTTF> headshotRateLabel;
    engine::RefPtr<engine::LabelTTF> headshotRankLabel;
    engine::RefPtr<engine::LabelTTF> medalNumLabel;
    engine::RefPtr<engine::LabelTTF> medalRankLabel;
    engine::RefPtr<engine::LabelTTF> weaponsLabel;
    engine::RefPtr<engine::LabelTTF> bestScoreLabel;
    engine::RefPtr<engine::LabelTTF> scoreRankLabel;
};
