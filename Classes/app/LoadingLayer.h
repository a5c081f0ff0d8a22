#pragma once
// The picture shown while the game is built: "background/loading.jpg" at anchor (0, 0), (0, 0).

#include "engine/engine.h"

class LoadingLayer final : public engine::Layer {
public:
    static LoadingLayer* create();
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> picture;
};
