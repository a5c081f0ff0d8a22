/*
 * Puts the help picture and a back button on the common screen backdrop, and turns a press of that
 * button into a sound and a kBack event for the listener.
 */
#include "screens/HelpLayer.h"

#include "app/MyApp.h"
#include "app/Res.h"

using engine::Vec2;

HelpLayer* HelpLayer::create() { return engine::createWith<HelpLayer>(); }

bool HelpLayer::init() {
    if (!BaseUILayer::init()) return false;

    engine::Sprite* backdrop = addScreenBackdrop(Res::background::s_help, Res::text::s_help);

    backButton = addBackButton(backdrop, {44, 453}, [this](engine::Ref* item) { onBackSelected(item); });
    if (!backButton) return false;
    return true;
}

void HelpLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}
