// Menus: which touches select and activate which item.

#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {

// Drives menus with touches sent straight to the dispatcher and checks which items are selected or
// activated. Items made by item() append their name to the shared activated list, so a test taps
// and then compares that list. Other tests look at competition with layers for the same touch,
// toggles, registration on entering and leaving the scene, and layout. Menus must be in the
// running scene before they are touched, since entering it is what registers them.
class MenuTest : public enginetest::EngineTest {
protected:
    Sprite* box(float w, float h) { return Sprite::createWithTexture(Texture2D::createWithPixels(int(w), int(h), {})); }
    // An item 40 x 20 centred on (x, y).
    MenuItemSprite* item(const std::string& name, float x, float y) {
        // The name is captured by value because the callback runs long after this call's argument
        // may be gone.
        auto* i = MenuItemSprite::create(box(40, 20), box(40, 20), [this, name](Ref*) { activated.push_back(name); });
        i->setPosition(x, y);
        return i;
    }
    // Plays one whole touch under id 1, synchronously: no step is needed, unlike with touches
    // queued on the director.
    void touch(Vec2 began, Vec2 ended, std::vector<Vec2> moves = {}) {
        auto& td = TouchDispatcher::shared();
        td.touchBegan(1, began);
        for (Vec2 m : moves) td.touchMoved(1, m);
        td.touchEnded(1, ended);
    }
    std::vector<std::string> activated;
};

}  // namespace

TEST_F(MenuTest, ActivatesWhenTheTouchEndsInsideTheItemItBeganOn) {
    struct Case {
        const char* name;
        Vec2 began, ended;
        std::vector<Vec2> moves;
        std::vector<std::string> expected;
    };
    // Item a covers 80..120 x 90..110 and b covers 180..220 x 90..110, so the edge case begins and
    // ends on opposite corners of a. A touch stays with the item it began on: sliding from a to b
    // activates neither.
    const std::vector<Case> cases = {
        {"tap inside", {100, 100}, {105, 95}, {}, {"a"}},
        {"edge counts as inside", {80, 90}, {120, 110}, {}, {"a"}},
        {"began inside, ended outside", {100, 100}, {300, 300}, {}, {}},
        {"began inside, wandered off and came back", {100, 100}, {101, 101}, {{300, 300}, {102, 102}}, {"a"}},
        {"began on one item, ended on another", {100, 100}, {200, 100}, {{200, 100}}, {}},
        {"began outside, ended inside", {300, 300}, {100, 100}, {}, {}},
    };
    Menu* menu = Menu::create({item("a", 100, 100), item("b", 200, 100)});
    scene()->addChild(menu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, so names left from the case before must be cleared.
        activated.clear();
        touch(c.began, c.ended, c.moves);
        EXPECT_EQ(activated, c.expected);
    }
}

TEST_F(MenuTest, ItemIsSelectedWhileTheFingerIsOverIt) {
    auto* a = item("a", 100, 100);
    scene()->addChild(Menu::create({a}));
    auto& td = TouchDispatcher::shared();
    td.touchBegan(1, {100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // Selection follows the finger during the touch, so leaving the item deselects it before the
    // touch ends.
    td.touchMoved(1, {300, 300});
    EXPECT_FALSE(a->isSelected());
    td.touchEnded(1, {300, 300});
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, InvisibleOrDisabledTakeNoTouchAndTheTouchPassesOn) {
    struct Case {
        const char* name;
        int what;  // 0 hidden item, 1 disabled item, 2 disabled menu, 3 hidden ancestor, 4 nothing hidden
        bool menuClaims;
    };
    const std::vector<Case> cases = {
        {"hidden item", 0, false},     {"disabled item", 1, false}, {"disabled menu", 2, false},
        {"hidden ancestor", 3, false}, {"all shown", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case resets here to drop the scene and
        // layers of the case before.
        Director::shared().resetForTesting();
        activated.clear();
        // The extra parent lets the hidden ancestor case leave the menu and its item themselves
        // visible.
        Node* holder = runningNode();
        auto* a = item("a", 100, 100);
        Menu* menu = Menu::create({a});
        holder->addChild(menu);
        if (c.what == 0) a->setVisible(false);
        if (c.what == 1) a->setEnabled(false);
        if (c.what == 2) menu->setEnabled(false);
        if (c.what == 3) holder->setVisible(false);
        // A layer below the menu's priority hears the touch when the menu does not take it.
        struct Below : Layer {
            int heard = 0;
            bool touchBegan(Touch*) override { return ++heard, true; }
        };
        auto* below = new Below;
        below->init();
        below->autorelease();
        below->setTouchPriority(0);
        scene()->addChild(below);
        below->setTouchEnabled(true);
        touch({100, 100}, {100, 100});
        EXPECT_EQ(activated.size(), c.menuClaims ? 1u : 0u);
        // Exactly one side gets the touch: a menu that claims it keeps it from the layer, and one
        // that declines lets it through.
        EXPECT_EQ(below->heard, c.menuClaims ? 0 : 1);
    }
}

TEST_F(MenuTest, ToggleMovesItsIndexBeforeTheCallBack) {
    auto* on = MenuItemSprite::create(box(30, 30), nullptr);
    auto* off = MenuItemSprite::create(box(30, 30), nullptr);
    std::vector<unsigned> seen;
    // Declared ahead of create() because the callback captures it by reference and reads it when
    // tapped, by which time it is set.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::create({on, off}, [&](Ref* sender) {
        EXPECT_EQ(sender, toggle);
        seen.push_back(toggle->getSelectedIndex());
    });
    toggle->setPosition(50, 50);
    scene()->addChild(Menu::create({toggle}));
    EXPECT_EQ(toggle->getSelectedItem(), on);
    touch({50, 50}, {50, 50});
    touch({50, 50}, {50, 50});
    touch({50, 50}, {50, 50});
    // The index starts at 0, so three taps report 1, 0, 1. A callback made before the change would
    // see 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
}

TEST_F(MenuTest, MenuRegistersOnEnterAndALayerEnabledLaterIsAskedFirst) {
    // The root layer enabled after a screen's menu entered is asked before that menu.
    struct Root : Layer {
        int heard = 0;
        bool touchBegan(Touch*) override { return ++heard, true; }
    };
    Menu* menu = Menu::create({item("a", 100, 100)});
    // Creating a menu does not register it; entering the running scene does, and removal undoes
    // it.
    EXPECT_FALSE(TouchDispatcher::shared().hasDelegate(menu));
    scene()->addChild(menu);
    EXPECT_TRUE(TouchDispatcher::shared().hasDelegate(menu));
    auto* root = new Root;
    root->init();
    root->autorelease();
    // With equal priorities the order of registration decides, and the later one is asked first.
    root->setTouchPriority(Menu::kMenuPriority);
    // Swallowing stops the claimed touch here, which is why the item below stays inactive.
    root->setSwallowsTouches(true);
    scene()->addChild(root);
    root->setTouchEnabled(true);
    touch({100, 100}, {100, 100});
    EXPECT_EQ(root->heard, 1);
    EXPECT_TRUE(activated.empty());
    menu->removeFromParent();
    EXPECT_FALSE(TouchDispatcher::shared().hasDelegate(menu));
}

TEST_F(MenuTest, ItemsOfAScaledMovedMenuAreHitWhereTheyAreShown) {
    auto* a = item("a", 0, 0);
    Menu* menu = Menu::create({a});
    menu->setPosition(400, 240);
    menu->setScale(2);  // the item now covers 360..440 x 220..260
    scene()->addChild(menu);
    // This point is hit only if the scale counts: at scale 1 the item would cover 380..420 x
    // 230..250. The next touch lies 5 past the right edge at 440.
    touch({435, 255}, {435, 255});
    touch({445, 240}, {445, 240});
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, CallBackMayRemoveTheMenu) {
    Menu* menu = nullptr;
    auto* a = MenuItemSprite::create(box(40, 20), nullptr, [&](Ref*) { menu->removeFromParent(); });
    a->setPosition(100, 100);
    menu = Menu::create({a});
    scene()->addChild(menu);
    // Lets the autorelease pool drop its references, leaving the menu held by the scene alone, so
    // the callback's removal takes away its last owner while the touch is still being handled.
    steps(1);
    touch({100, 100}, {100, 100});
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AlignItemsVerticallyCentresTheColumn) {
    auto* a = item("a", 0, 0);
    auto* b = item("b", 0, 0);
    Menu* menu = Menu::create({a, b});
    menu->alignItemsVertically(10);
    // Two heights of 20 and a gap of 10 make a column of 50, from 25 down to -25. The first item
    // fills 25 to 5, so its centre is at 15.
    EXPECT_FLOAT_EQ(a->getPositionY(), 15);
    EXPECT_FLOAT_EQ(b->getPositionY(), -15);
}
