#pragma once
// The battle layer. For now it carries only what the root layer calls: showing and hiding a level, the
// gun and grenade count, the pause menu (whose Back leaves for the task screen), the touch forwards,
// the per-level records of this run and the air-strike stock. The level itself is played in a later
// stage; meanwhile the layer shows the level's battlefield with its cover, the gun and the crosshair,
// and says which level and gun are up.

#include <map>

#include "engine/engine.h"

class GameLayer;

class PlayLayer final : public engine::Layer {
public:
    // Made with its root layer as owner; adds itself to the owner, hidden.
    static PlayLayer* create(GameLayer* owner);
    using engine::Layer::init;
    bool init(GameLayer* owner);

    // Makes the layer visible and starts `level` (1..7, or 11).
    void showLayer(int level);
    void hideLayer();
    // Gun 1 pistol, 2 AK47, 3 AWM, 4 Gatling.
    void setGun(int gun);
    int getGun() const { return gunId; }
    void setShouleiNum(int n);
    int getShouleiNum() const { return grenadeCount; }
    void setHongzaNum(int n);
    int getHongzaNum() const { return airStrikeCount; }
    int getLevelNumber() const { return levelNumber; }

    // The pause menu.
    void showStop();
    void hideStop();
    bool isStopShown() const;
    // Its buttons: continue, and back to the task screen of the current level.
    void onContinueSelected(engine::Ref* sender);
    void onBackSelected(engine::Ref* sender);

    // Touches the root layer forwards while the battle is visible.
    bool ccTouchBeganPlay(engine::Touch* touch);
    void ccTouchMovedPlay(engine::Touch* touch);
    void ccTouchEndedPlay(engine::Touch* touch);

    // Results of this run per level key (1..7 their own, anything else key 8).
    int getFenshu(int level) const;
    int getXunzhang(int level) const;
    int getBaotouNum(int level) const;
    int getDieNum(int level) const;
    float getBaotouPer(int level) const;
    static int levelKey(int level) { return level >= 1 && level <= 7 ? level : 8; }
    // Sets the results held for a level (the level end does this; tests too).
    void setLevelRecord(int level, int score, int medals, int headshots, int kills, float headshotRatio);

    // Freeze and unfreeze `node` and everything below it (effects paused and resumed too).
    void kezPauseLayer(engine::Node* node);
    void kezResumeLayer(engine::Node* node);

    // Whether the battle's loading overlay is up (the back key does nothing then).
    bool isLoadingVisible() const;

    // What the label says, for tests.
    const std::string& getInfoText() const;

    PlayLayer() = default;

public:
    // The backdrop of the current level's battlefield: 1 for level 1, 3 above level 7, else 2.
    engine::Sprite* getBg() const;

private:
    void creatTuceng();
    void creatGun();
    void showBattlefield();
    void creatExitLayer();
    void creatGameDataInPlay();
    void updateInfo();

    GameLayer* gameLayer = nullptr;  // the owner, not retained
    int levelNumber = 0;
    int gunId = 1;
    int grenadeCount = 0;
    int airStrikeCount = 0;
    std::map<int, int> levelScores, levelMedals, levelHeadshots, levelKills;
    std::map<int, float> levelHeadshotRatio;
    // The three battlefields' backdrops with their cover; only the current level's is shown.
    engine::RefPtr<engine::Sprite> backdrop1, backdrop2, backdrop3;
    // The four gun pictures at the bottom right, by gun id 1..4; only the current gun is shown.
    engine::RefPtr<engine::Sprite> gunSprites[4];
    engine::RefPtr<engine::Sprite> crosshair;
    engine::RefPtr<engine::LabelTTF> infoLabel;
    engine::RefPtr<engine::LayerColor> exitLayer;
    engine::RefPtr<engine::Menu> exitMenu;
    engine::RefPtr<engine::Layer> loadingLayer;
};
