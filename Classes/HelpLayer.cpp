/*
 * Builds a still help picture with one back button on it. A tap plays the back sound and then
 * sends kBack to the listener, which does the actual change of screen.
 */
#include "HelpLayer.h"

#include "MyApp.h"
#include "Res.h"

using engine::Vec2;

HelpLayer* HelpLayer::create() { return engine::createWith<HelpLayer>(); }

bool HelpLayer::init() {
    if (!BaseUILayer::init()) return false;

    engine::Sprite* backdrop = addScreenBackdrop(Res::background::s_help, Res::text::s_help);

    backButton = engine::MenuItemImage::create(Res::ui::s_back_01, Res::ui::s_back_02,
                                               [this](engine::Ref* item) { onBackSelected(item); });
    if (!backButton) return false;
    backButton->setPosition(44, 453);
    engine::Menu* menu = engine::Menu::create({backButton.get()});
    if (!menu) return false;
    // With the menu at the origin, the button's (44, 453) counts from the backdrop's own corner.
    menu->setPosition(0, 0);
    backdrop->addChild(menu);
    return true;
}

void HelpLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}
