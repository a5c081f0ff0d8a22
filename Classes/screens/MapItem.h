#pragma once
// One tile of the map screen: the tile base, a pulsing highlight, the map picture (which bobs on the
// most advanced open map), the map's name, a lock and the total of the map's best scores.
// Positions are in the tile's own space (270 x 315 points, origin bottom left); the tile is placed by
// its centre.

#include <string>

#include "engine/engine.h"

class MapItem final : public engine::Node {
public:
    static MapItem* create();
    bool init() override;

    // Tile size in points; a touch inside (0, 0, width, height) of the tile's own space hits it.
    static constexpr float kWidth = 270;
    static constexpr float kHeight = 315;
    // Action tags: the highlight pulse runs on glowSprite, the bobbing on mapImage.
    static constexpr int kPulseTag = 0;
    static constexpr int kFloatTag = 1;

    void setMapImg(const std::string& path);
    void setMapName(const std::string& path);
    void setLockVisible(bool visible);
    void setTotalScore(int score);
    // Shows or hides the score caption and the score together.
    void setTotalScoreVisible(bool visible);
    // Seconds from startEffect() to the start of the pulse (and bobbing).
    void setEffectDelay(float seconds) { effectDelay = seconds; }
    void setFloatEffect(bool on) { floatEffect = on; }
    bool isFloatEffect() const { return floatEffect; }
    // Starts the pulse (and the bobbing when floatEffect is set) effectDelay seconds from now.
    void startEffect();
    // Cancels a pending start and stops both animations where they are.
    void stopEffect();
    void onDelayFinish(float dt);

    engine::Sprite* getGlowSprite() const { return glowSprite; }
    engine::Sprite* getMapImage() const { return mapImage; }
    engine::Sprite* getLockSprite() const { return lockSprite; }
    engine::Sprite* getScoreCaption() const { return scoreCaption; }
    engine::LabelTTF* getScoreLabel() const { return scoreLabel; }

private:
    engine::RefPtr<engine::Sprite> glowSprite;
    engine::RefPtr<engine::Sprite> mapImage;
    engine::RefPtr<engine::Sprite> mapNameSprite;
    engine::RefPtr<engine::Sprite> lockSprite;
    engine::RefPtr<engine::Sprite> scoreCaption;
    engine::RefPtr<engine::LabelTTF> scoreLabel;
    float effectDelay = 0;
    bool floatEffect = false;
};
