#pragma once
// The story talk over the paused battle: the speaker's portrait slides in and the line fades in inside
// a talk box; a touch moves the talk on or closes it, the close button ends it at once. A child of the
// battle layer at z-order 11, hidden until a talk starts.

#include "engine/engine.h"

class PlayLayer;

class myDialog final : public engine::Layer {
public:
    static myDialog* create(PlayLayer* playLayer);
    using engine::Layer::init;
    bool init(PlayLayer* playLayer);
    myDialog() = default;

    // Shows line `key` (the level is not used).
    void show(int level, int key);
    void ccTouchBeganTalk(engine::Touch* touch);
    void button_next_callBack(engine::Ref* sender);
    void button_close_callBack(engine::Ref* sender);
    void showTextCallback(engine::Node* node);

    int getTalkKey() const { return talkKey; }
    // Whether `world` (design points) is on the close button.
    bool isOnCloseButton(engine::Vec2 world) const;
    bool isTextFading() const { return textFading; }
    engine::MenuItem* getCloseButton() const { return closeButton.get(); }

private:
    PlayLayer* playLayer = nullptr;  // not retained
    engine::RefPtr<engine::Sprite> commanderSprite;
    engine::RefPtr<engine::Sprite> playerSprite;
    engine::RefPtr<engine::LabelTTF> talkText;
    engine::RefPtr<engine::MenuItemImage> closeButton;
    int talkKey = 0;
    bool textFading = false;
};
