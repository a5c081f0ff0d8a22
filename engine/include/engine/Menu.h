#pragma once
// Menus of items. A menu registers for touches when it enters the running scene, at priority -128,
// and swallows what it claims. A touch that begins on an enabled, visible item selects it; the item
// follows the touch (selected while the finger is over it); the item is activated when the touch
// ends inside the item it began on. Invisible or disabled items, disabled menus, and menus inside an
// invisible ancestor take no touch.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void activate();  // runs the call-back when enabled
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its parent's space.
    Rect rect() const;
    bool init() override;  // anchor (0.5, 0.5)

protected:
    MenuItem() = default;
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown by one of two (or three) sprites: normal, selected, disabled.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback cb = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback cb);
    bool initWithSprites(Node* normal, Node* selected, Node* disabled, Callback cb);
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected__; }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);

protected:
    MenuItemSprite() = default;
    void updateImages();
    Node* normal_ = nullptr;  // children
    Node* selected__ = nullptr;
    Node* disabled_ = nullptr;
};

// Pictures by file name; a missing picture leaves that image empty (and logs).
class MenuItemImage final : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Callback cb = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback cb);
    // The same from sprite frames.
    static MenuItemImage* createWithFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                           Callback cb = {});
};

// One of several items, switched on each activation: the selected index moves on before the
// call-back runs.
class MenuItemToggle final : public MenuItem {
public:
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items, Callback cb = {});
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Callback cb = {});
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    unsigned getSelectedIndex() const { return index_; }
    void setSelectedIndex(unsigned i);
    MenuItem* getSelectedItem() const;
    size_t itemCount() const { return items_.size(); }

private:
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);  // position (0, 0), anchor (0, 0)
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Lays the items out in a column / row centred on the menu's origin.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onEnter() override;  // registers for touches
    void onExit() override;
    static constexpr int kMenuPriority = -128;

protected:
    Menu() = default;

private:
    MenuItem* itemForTouch(Touch* touch) const;
    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouch_ = -1;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
