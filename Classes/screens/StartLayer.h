#pragma once
// The title screen: the intro (the logo flies in, five shots punch holes while the logo jolts, a light
// streak and a flare, then the start button glows and the background shakes every 2 to 5 s) and the
// menu: start, my weapons, achievements, help, the music and sound switches, and the options button in
// the top right corner. Menu presses go to the listener as the pressed item's tag (kStart .. kOptions); the switches act at
// once and are stored ("music", "sound") with a flush. Primary (Enter, Space, the pad's A over nothing)
// presses Start; the start screen has no back button, so Escape is the back key there.

#include "engine/engine.h"
#include "screens/BaseUILayer.h"

class StartLayer final : public BaseUILayer {
public:
    static StartLayer* create();
    bool init() override;

    // Event codes, which are also the menu items' tags.
    enum Code { kStart = 0, kWeapons = 1, kAchievements = 2, kHelp = 3, kOptions = 4 };
    static constexpr int kHoleCount = 5;

    // The intro, each step started by the end of the one before.
    void showEffect();
    void onLogoFinish();
    void onHold01Finish();
    void onHold02Finish();
    void onHold03Finish();
    void onHold04Finish();
    void onHold05Finish();
    void onLightFinish();
    void onLightBigFinish();
    void showShakeEffect();
    void onShakeFinish();

    void onMenuItemSelected(engine::Ref* item);
    void onMusicSelected(engine::Ref* toggle);
    void onSoundSelected(engine::Ref* toggle);

    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getLogoSprite() const { return logoSprite; }
    engine::Sprite* getHoleSprite(int i) const { return i >= 0 && i < kHoleCount ? holeSprites[i].get() : nullptr; }
    engine::Sprite* getLightSprite() const { return lightSprite; }
    engine::Sprite* getBigLightSprite() const { return bigLightSprite; }
    engine::Sprite* getBeginLight() const { return beginLight; }
    engine::MenuItemToggle* getMusicToggle() const { return musicToggle; }
    // "start", "weapons", "achievements", "help", "music", "sound", "options".
    engine::ValueVector touchableItems() const override;
    engine::MenuItemToggle* getSoundToggle() const { return soundToggle; }

private:
    // One shot of the intro: the gunfire sound and bullet hole `hole` (0-based).
    void shoot(int hole);
    // The logo jolts (to 0.98 and back) alongside a wait of `hold` seconds, then `next` runs.
    void jolt(float down, float back, float hold, void (StartLayer::*next)());
    void buildMenu();

    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> roleSprite;
    engine::RefPtr<engine::Sprite> logoSprite;
    engine::RefPtr<engine::Sprite> holeSprites[kHoleCount];
    engine::RefPtr<engine::Sprite> lightSprite;
    engine::RefPtr<engine::Sprite> bigLightSprite;
    engine::RefPtr<engine::Sprite> beginLight;
    engine::RefPtr<engine::Sprite> beginMask1;
    engine::RefPtr<engine::Sprite> beginMask2;
    engine::RefPtr<engine::Menu> menu;
    engine::RefPtr<engine::MenuItemToggle> musicToggle;
    engine::RefPtr<engine::MenuItemToggle> soundToggle;
    engine::RefPtr<engine::MenuItemImage> optionsItem;
};
