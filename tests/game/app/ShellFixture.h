#pragma once
// The game's fixture with the root layer's scene: launch() runs it and steps until the game is built
// (0.1 s after start). Settings stored before launch() are what a previous run left.

#include "GameFixture.h"
#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "battle/PlayLayer.h"
#include "screens/BaseUILayer.h"

class ShellFixture : public GameFixture {
protected:
    GameLayer* launch() {
        engine::Director::shared().runWithScene(GameLayer::scene());
        for (int i = 0; i < 30 && !GameLayer::isGameBuilt(); ++i) step();
        return GameLayer::existingGameLayer();
    }
};
