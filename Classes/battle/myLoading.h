#pragma once
// The battle's loading screen: a small picture of the battlefield to come, the level's name, a hint
// that walks through the hints 1031..1042, and 18 bullets that fill in one by one at an irregular pace.
// Nothing is loaded meanwhile: when the last bullet is in, the screen hides and the battle layer starts
// the level (PlayLayer::loadingOver). It adds itself to the battle layer at z-order 14, hidden.

#include "engine/engine.h"

class PlayLayer;

class myLoading final : public engine::Layer {
public:
    // The second argument is not used (the battle layer passes 0).
    static myLoading* create(PlayLayer* playLayer, int);
    using engine::Layer::init;
    bool init(PlayLayer* playLayer);
    myLoading() = default;

    // Starts a showing for battlefield 1, 2 or 3.
    void showLoading(int battlefield);
    // The language changed: the caption in the new one (the level name and hint are set on each showing).
    void languageChanged();
    engine::LabelTTF* getCaptionLabel() const { return captionLabel.get(); }
    // One step of the bullet row: the next bullet after `bullet`, or the end after the 18th.
    void showNextDan(engine::Node* bullet);
    void loadingOver(engine::Node* node);
    // Ends a showing without starting the level (the battle is left while it is up).
    void stopLoading();
    std::string getStringInPlist(int key) const;

    int getHintKey() const { return hintKey; }
    const std::string& getHintText() const;
    const std::string& getLevelName() const;
    engine::Sprite* getPreviewBackdrop() const { return previewBackdrop.get(); }
    // How many of the 18 full bullets are showing.
    int fullBulletCount() const;

private:
    PlayLayer* playLayer = nullptr;  // the battle layer, not retained
    engine::RefPtr<engine::LabelTTF> hintLabel;
    engine::RefPtr<engine::LabelTTF> captionLabel;
    engine::RefPtr<engine::Sprite> previewBackdrop;
    engine::RefPtr<engine::LabelTTF> levelNameLabel;
    int hintKey = 1031;
};
