#pragma once
// The options screen, reached from the start screen's top right corner: the music and effects volumes
// (sliders, 0 to 100, stored as "music_volume" and "effects_volume"), full screen on or off (stored as
// "window_fullscreen" and applied to the window at once), the language (the root layer switches it),
// the aim mode ("aim_mode") and the reset of the player's progress behind the alert's question. Each change is stored with a flush; a volume is heard
// while its slider moves and stored when the finger lifts.
//
// Reports to the listener: kBack (the back button, Escape or the back key) and kResetProgress once the
// player has confirmed the reset; the root layer forgets what it holds and the stored progress then.

#include <string>

#include "engine/engine.h"
#include "screens/BaseUILayer.h"
#include "screens/IEventListener.h"

class VolumeSlider;

class OptionsLayer final : public BaseUILayer, public IEventListener {
public:
    static OptionsLayer* create();
    bool init() override;

    // kSwitchLanguage's data points to the picked language's code (a std::string, valid during the call).
    enum Code { kBack = 1, kResetProgress = 2, kSwitchLanguage = 3 };
    static constexpr int kRowCount = 6;

    // Shows the settings as they stand now, then the screen.
    void leftInScreen() override;
    void rightInScreen() override;
    void onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // The reset question's answer.
    void onEvent(void* sender, int type, int code, void* data) override;
    // The words again, in the language now in use.
    void languageChanged() override { refresh(); }
    // "music_volume", "effects_volume", "fullscreen", "language", "aim_mode", "reset_progress", "back".
    engine::ValueVector touchableItems() const override;

    void onBackSelected(engine::Ref* item);
    void onFullscreenSelected(engine::Ref* item);
    void onLanguageSelected(engine::Ref* item);
    void onAimModeSelected(engine::Ref* item);
    void onResetSelected(engine::Ref* item);

    VolumeSlider* getMusicSlider() const { return musicSlider; }
    VolumeSlider* getEffectsSlider() const { return effectsSlider; }
    engine::MenuItem* getBackItem() const { return backItem; }
    engine::LabelTTF* getFullscreenLabel() const { return fullscreenLabel; }
    engine::LabelTTF* getAimModeLabel() const { return aimModeLabel; }
    engine::LabelTTF* getLanguageLabel() const { return languageLabel; }

private:
    // Reads the settings into the rows.
    void refresh();
    engine::MenuItemImage* addButton(std::vector<engine::MenuItem*>& items, float y, engine::LabelTTF*& caption,
                                     engine::MenuItem::Callback cb);
    VolumeSlider* addSlider(float y);
    // The slider `touch` is on, when it began on one and still follows it.
    VolumeSlider* sliderUnder(engine::Touch* touch) const;
    void slide(engine::Touch* touch);
    // Stores the volume the slider followed by `dragTouch` shows and lets the touch go.
    void endSlide();

    engine::RefPtr<VolumeSlider> musicSlider;
    engine::RefPtr<VolumeSlider> effectsSlider;
    engine::RefPtr<engine::LabelTTF> musicValue;
    engine::RefPtr<engine::LabelTTF> effectsValue;
    engine::RefPtr<engine::MenuItemImage> fullscreenItem;
    engine::RefPtr<engine::MenuItemImage> languageItem;
    engine::RefPtr<engine::MenuItemImage> aimModeItem;
    engine::RefPtr<engine::MenuItemImage> resetItem;
    engine::RefPtr<engine::MenuItem> backItem;
    engine::LabelTTF* titleLabel = nullptr;  // children of the screen's backdrop
    engine::LabelTTF* nameLabels[kRowCount] = {};
    engine::LabelTTF* fullscreenLabel = nullptr;  // the buttons' own children
    engine::LabelTTF* languageLabel = nullptr;
    engine::LabelTTF* aimModeLabel = nullptr;
    engine::LabelTTF* resetLabel = nullptr;
    // The touch that moves a slider, and that slider (null when none does).
    engine::RefPtr<engine::Touch> dragTouch;
    VolumeSlider* dragged = nullptr;
};
