#pragma once
// One card of the task carousel: a frame holding the level's picture, a mask and a lock shown together
// on locked levels, and up to three medals. The card is 344 x 293 points and is placed by its centre.

#include <string>

#include "engine/engine.h"

class TaskItem final : public engine::Node {
public:
    static TaskItem* create();
    bool init() override;

    static constexpr float kWidth = 344;
    static constexpr float kHeight = 293;
    static constexpr int kMedalCount = 3;

    void setTaskImg(const std::string& path);
    // Shows or hides the lock and the mask together.
    void setLockShow(bool show);
    // The first min(n, 3) medals shown, the rest hidden.
    void setMedal(int n);

    engine::Sprite* getTaskImage() const { return taskImage; }
    engine::Sprite* getMaskSprite() const { return maskSprite; }
    engine::Sprite* getLockSprite() const { return lockSprite; }
    // Number of medals shown.
    int shownMedals() const;

private:
    engine::RefPtr<engine::Sprite> taskImage;
    engine::RefPtr<engine::Sprite> maskSprite;
    engine::RefPtr<engine::Sprite> lockSprite;
    engine::RefPtr<engine::Sprite> medalSprites[kMedalCount];
};
