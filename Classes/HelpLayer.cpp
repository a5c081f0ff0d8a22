#include "HelpLayer.h"

#include "MyApp.h"
#include "Res.h"

using engine::Vec2;

namespace {

engine::Sprite* pictureSprite(const std::string& path) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

HelpLayer* HelpLayer::create() { return engine::createWith<HelpLayer>(); }

bool HelpLayer::init() {
    if (!BaseUILayer::init()) return false;

    engine::Sprite* backdrop = pictureSprite(Res::background::s_help);
    backdrop->setAnchorPoint(Vec2(0, 0));
    backdrop->setPosition(0, 0);
    addChild(backdrop);

    engine::Sprite* titleBar = pictureSprite(Res::ui::s_title_bar);
    titleBar->setPosition(400, 443);
    backdrop->addChild(titleBar);
    engine::Sprite* title = pictureSprite(Res::text::s_help);
    title->setPosition(400, 461);
    backdrop->addChild(title);

    backButton = engine::MenuItemImage::create(Res::ui::s_back_01, Res::ui::s_back_02,
                                               [this](engine::Ref* item) { onBackSelected(item); });
    if (!backButton) return false;
    backButton->setPosition(44, 453);
    engine::Menu* menu = engine::Menu::create({backButton.get()});
    if (!menu) return false;
    menu->setPosition(0, 0);
    backdrop->addChild(menu);
    return true;
}

void HelpLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}
