/*
 * Implements menus: items that show their state and run a call-back, and a layer that leads one
 * touch at a time to them. A touch that begins on an item selects it and is followed by its id;
 * sliding off and back switches the highlight, and lifting over the same item activates it. Items
 * are ordinary children, so the hit test follows drawing order. A toggle keeps a ring of inner
 * items, shows one as its child and steps to the next on activation.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

// --- MenuItem ---

bool MenuItem::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<Ref> hold(this);  // the call-back may remove the item
    // A copy, so the function being run survives if the call-back replaces the item's own.
    Callback cb = callback_;
    cb(this);
}

// In the parent's coordinates, with scale and rotation left out: a 40 x 20 item at (100, 50) with
// a centred anchor gives a rectangle starting at (80, 40).
Rect MenuItem::rect() const {
    Vec2 ap = getAnchorPointInPoints();
    return Rect(getPosition().x - ap.x, getPosition().y - ap.y, getContentSize().width, getContentSize().height);
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback cb) {
    return create(normal, selected, nullptr, std::move(cb));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
    auto* m = new MenuItemSprite;
    if (!m->initWithSprites(normal, selected, disabled, std::move(cb))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool MenuItemSprite::initWithSprites(Node* normal, Node* selected, Node* disabled, Callback cb) {
    if (!MenuItem::init()) return false;
    callback_ = std::move(cb);
    setNormalImage(normal);
    setSelectedImage(selected);
    if (disabled) {
        disabled->setAnchorPoint({0, 0});
        disabled->setPosition(0, 0);
        addChild(disabled);
        disabled_ = disabled;
    }
    updateImages();
    return true;
}

void MenuItemSprite::setNormalImage(Node* n) {
    // Without this, setting the same node again would remove it with clean-up before adding it
    // back.
    if (n == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = n;
    if (n) {
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
        addChild(n);
        // Only the normal image sets the item's size, and with it the touch area; the other images
        // share its corner but not its say.
        setContentSize(n->getContentSize());
    }
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    if (n == selected__) return;
    if (selected__) removeChild(selected__, true);
    selected__ = n;
    if (n) {
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
        addChild(n);
    }
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Shown: disabled image when disabled (if any), selected image while selected (if any), else normal.
    Node* show = normal_;
    if (!enabled_ && disabled_)
        show = disabled_;
    else if (selected_ && selected__)
        show = selected__;
    // At most one image is left visible. A selected item without a selected image keeps showing
    // the normal one.
    for (Node* n : {normal_, selected__, disabled_})
        if (n) n->setVisible(n == show);
}

void MenuItemSprite::selected() {
    // The state changes first, since updateImages() chooses by it; the two methods below keep the
    // same order.
    MenuItem::selected();
    updateImages();
}
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}
void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

// --- MenuItemImage ---

namespace {
// An empty name means there is no image for that state; no load is tried.
Sprite* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
Sprite* frameSpriteOrNull(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Callback cb) {
    return create(normalFile, selectedFile, std::string(), std::move(cb));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback cb) {
    auto* m = new MenuItemImage;
    if (!m->initWithSprites(spriteOrNull(normalFile), spriteOrNull(selectedFile), spriteOrNull(disabledFile),
                            std::move(cb))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::createWithFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                               Callback cb) {
    auto* m = new MenuItemImage;
    if (!m->initWithSprites(frameSpriteOrNull(normalFrame), frameSpriteOrNull(selectedFrame), nullptr, std::move(cb))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

// --- MenuItemToggle ---

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items, Callback cb) {
    return create(std::vector<MenuItem*>(items), std::move(cb));
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback cb) {
    auto* t = new MenuItemToggle;
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    for (MenuItem* i : items)
        if (i) t->items_.emplace_back(i);
    t->callback_ = std::move(cb);
    // Matches no item, so the call below does not take index 0 for the current one and return
    // before adding it.
    t->index_ = unsigned(-1);
    t->setSelectedIndex(0);
    t->autorelease();
    return t;
}

void MenuItemToggle::setSelectedIndex(unsigned i) {
    // An index out of range or already shown changes nothing, so a toggle without items keeps its
    // starting index.
    if (items_.empty() || i >= items_.size() || i == index_) return;
    // Removed without clean-up, because the item may be shown again; items_ holds it meanwhile.
    if (index_ < items_.size()) removeChild(items_[index_].get(), false);
    index_ = i;
    MenuItem* item = items_[i].get();
    Size s = item->getContentSize();
    // The toggle takes on the size of the item shown, so its touch area can change with each step.
    setContentSize(s);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(s.width / 2, s.height / 2);
    addChild(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const { return index_ < items_.size() ? items_[index_].get() : nullptr; }

void MenuItemToggle::activate() {
    // Tested here as well as in the base, or a disabled toggle would still step on. The step
    // wraps: with three items, index 2 goes to 0.
    if (!enabled_) return;
    // The index moves on before the call-back, which reads the new state.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % unsigned(items_.size()));
    // Runs the toggle's own call-back; the inner item is not activated.
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (auto* i = getSelectedItem()) i->selected();
}
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (auto* i = getSelectedItem()) i->unselected();
}
void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Applies to the hidden items too, so the state still holds after a later step.
    for (auto& i : items_) i->setEnabled(on);
}

// --- Menu ---

Menu* Menu::create() { return createWithArray({}); }
Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu;
    if (!m->initWithItems(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setTouchPriority(kMenuPriority);
    setSwallowsTouches(true);
    // Later items get a higher z, so they are drawn on top and are asked first for a touch.
    int z = 0;
    for (MenuItem* i : items)
        if (i) Node::addChild(i, z++);
    return true;
}

void Menu::addChild(Node* child) { Node::addChild(child); }
void Menu::addChild(Node* child, int zOrder) { Node::addChild(child, zOrder); }
void Menu::addChild(Node* child, int zOrder, int tag) {
    // Other nodes are still added and drawn, but itemForTouch() passes over them.
    if (child && !dynamic_cast<MenuItem*>(child)) log("Menu::addChild: only menu items take touches");
    Node::addChild(child, zOrder, tag);
}

void Menu::alignItemsVertically(float padding) {
    // Starts one padding short, since the loop adds one per child but the gaps are one fewer.
    // Heights 20 and 30 with padding 10 give 60.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    // The column is centred on the menu's origin and filled downwards: in that example the items
    // land at y = 20 and -15.
    float y = height / 2;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        // Puts the anchor at the middle of the slot, which fits the centred anchor an item gets in
        // init().
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same sum along x, filled from the left: widths 40 and 20 with padding 10 give 70, so the
    // items land at x = -15 and 25.
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

// Uses the fixed menu priority and swallows touches, whatever the layer's own settings hold.
void Menu::registerWithTouchDispatcher() { TouchDispatcher::shared().addTargetedDelegate(this, kMenuPriority, true); }

void Menu::onEnter() {
    Layer::onEnter();
    // Does not depend on touchEnabled_: a menu takes touches without that flag being set.
    registerWithTouchDispatcher();
}

void Menu::onExit() {
    // A menu that leaves in mid-touch drops the highlight and the touch. If tracking_ stayed set,
    // touchBegan() would refuse every touch after it came back.
    if (tracking_ && selectedItem_) selectedItem_->unselected();
    tracking_ = false;
    trackedTouch_ = -1;
    selectedItem_ = nullptr;
    // Needed here because Layer::onExit() unregisters only when touchEnabled_ is set, while
    // onEnter() registers regardless.
    TouchDispatcher::shared().removeDelegate(this);
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 p = touch->getLocation();
    const auto& children = getChildren();
    // Topmost first: the last drawn is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items are passed over, so an item beneath one can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // In the item's own space its scale and rotation are already accounted for, and the test
        // is a plain box from the origin.
        Vec2 local = item->convertToNodeSpace(p);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one finger is tracked a second is refused, so two items cannot be pressed at once.
    if (tracking_ || !enabled_ || !isRunning()) return false;
    // Looks at every ancestor, since a menu under a hidden parent is not seen even when its own
    // flag says visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    trackedTouch_ = touch->getId();
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouch_ || !selectedItem_) return;
    // The item the touch began on stays the one; it looks selected while the finger is over it.
    bool over = itemForTouch(touch) == selectedItem_.get();
    // Compares with the present state, so the item is told only when the finger crosses its edge,
    // not on each move.
    if (over && !selectedItem_->isSelected())
        selectedItem_->selected();
    else if (!over && selectedItem_->isSelected())
        selectedItem_->unselected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    // The local reference keeps the item alive once selectedItem_ is cleared. The touch state is
    // reset before the call-back runs, so a call-back that removes the menu finds it idle.
    RefPtr<MenuItem> item = selectedItem_;
    tracking_ = false;
    trackedTouch_ = -1;
    selectedItem_ = nullptr;
    if (!item) return;
    bool over = itemForTouch(touch) == item.get();
    // The highlight goes whether or not the finger is still over the item. Activation comes last
    // because its call-back may take the menu down; no member is used after it.
    item->unselected();
    if (over) item->activate();
}

// Ends the touch as touchEnded() does, but without activating the item.
void Menu::touchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    if (selectedItem_) selectedItem_->unselected();
    tracking_ = false;
    trackedTouch_ = -1;
    selectedItem_ = nullptr;
}

}  // namespace engine
