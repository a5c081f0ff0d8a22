#include "app/LoadingLayer.h"

#include "app/Res.h"

LoadingLayer* LoadingLayer::create() { return engine::createWith<LoadingLayer>(); }

bool LoadingLayer::init() {
    if (!engine::Layer::init()) return false;
    picture = engine::Sprite::create(Res::background::s_loading);
    if (!picture) return true;  // the engine has logged the missing picture; the layer stays empty
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0);
    addChild(picture);
    return true;
}
