/*
 * Holds what the menu screens have in common: showing and hiding on transitions, key input, events
 * to a listener, and the shared backdrop and back button. A screen builds its backdrop first and
 * hangs its contents on the returned sprite. addBackButton() also makes the button the Escape
 * item, so the key and a tap run the same callback.
 */
#include "screens/BaseUILayer.h"

#include "app/Res.h"
#include "screens/MenuListing.h"

bool BaseUILayer::init() { return engine::Layer::init(); }

void BaseUILayer::leftInScreen() { setVisible(true); }
void BaseUILayer::leftOutSceen() { setVisible(false); }
void BaseUILayer::rightInScreen() { setVisible(true); }
void BaseUILayer::rightOutScreen() { setVisible(false); }

// Turns touch dispatch on once the screen is in. Until it is on, pressItem() refuses key presses
// too.
void BaseUILayer::onInScreenFinished() { engine::TouchDispatcher::shared().setDispatchEvents(true); }

bool BaseUILayer::onGameInput(engine::GameInput input) {
    switch (input) {
    case engine::GameInput::Primary: return pressItem(primaryItem);
    case engine::GameInput::Escape: return pressItem(escapeItem);
    default: return false;
    }
}

// Lets a key press an item only where a tap could: the item must be enabled and in the running
// scene, with touches being dispatched.
bool BaseUILayer::pressItem(engine::MenuItem* item) {
    if (!item || !item->isEnabled() || !item->isRunning()) return false;
    if (!engine::TouchDispatcher::shared().isDispatchEvents()) return false;
    // The item's own flags are not enough: a hidden screen or a disabled menu further up also
    // blocks the press.
    for (engine::Node* n = item; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (auto* menu = dynamic_cast<engine::Menu*>(n); menu && !menu->isEnabled()) return false;
    }
    item->activate();
    return true;
}

void BaseUILayer::sendEvent(int code, void* data) {
    if (eventListener) eventListener->onEvent(this, getTag(), code, data);
}

engine::Sprite* BaseUILayer::addScreenBackdrop(const char* background, const char* title, const char* firePlist) {
    engine::Sprite* backdrop = engine::Sprite::createOrEmpty(background);
    backdrop->setAnchorPoint(engine::Vec2(0, 0));
    backdrop->setPosition(0, 0);
    addChild(backdrop);
    if (firePlist) {
        if (engine::ParticleSystem* fire = engine::ParticleSystem::create(firePlist)) {
            // If the picture does not load, the fire is still added with the texture it already
            // has.
            if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(Res::effect::s_fire))
                fire->setTexture(texture);
            backdrop->addChild(fire);
        }
    }
    engine::Sprite* titleBar = engine::Sprite::createOrEmpty(Res::ui::s_title_bar);
    titleBar->setPosition(400, 443);
    backdrop->addChild(titleBar);
    if (title) {
        engine::Sprite* titleSprite = engine::Sprite::createOrEmpty(title);
        titleSprite->setPosition(400, 461);
        backdrop->addChild(titleSprite);
    }
    return backdrop;
}

engine::MenuItemImage* BaseUILayer::addBackButton(engine::Node* parent, engine::Vec2 position,
                                                  engine::MenuItem::Callback onBack) {
    engine::MenuItemImage* back =
        engine::MenuItemImage::create(Res::ui::s_back_01, Res::ui::s_back_02, std::move(onBack));
    if (!back) return nullptr;
    back->setPosition(position);
    engine::Menu* menu = engine::Menu::create({back});
    if (!menu) return nullptr;
    // With the menu at the origin, the button's position counts from the parent's own origin.
    menu->setPosition(0, 0);
    parent->addChild(menu);
    // Both are set only after the button is attached, so a failure leaves any earlier back and
    // Escape items as they were.
    backItem = back;
    setEscapeItem(back);
    return back;
}

engine::ValueVector BaseUILayer::touchableItems() const {
    engine::ValueVector items;
    menulisting::add(items, "back", backItem.get());
    return items;
}
