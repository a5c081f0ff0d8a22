#pragma once
// The base of every menu screen (start, map, task, weapons, achievements, help).
//
// Screens never register for touches themselves: while a screen is the root layer's current screen, the
// root layer hands it every touch through the four touch hooks. When the root layer switches screens,
// the old screen gets onTouchCancelled for every touch it was still following, so no touch is left
// stranded. A screen reports what the player did through its listener (not retained), with its own
// tag as the type.
//
// Keys and pad buttons (engine::GameInput) reach the current screen through onGameInput once no dialog
// is up: the base presses the screen's primary item on Primary and its back button on Escape, as a tap
// would (nothing while the item is hidden or disabled, or while touches are switched off).
//
// "Left" is going deeper (the new screen comes in as the old one leaves to the left), "right" is the way
// back. The base switches visibility at once: no sliding, no duration.

#include "engine/engine.h"
#include "records/LevelRecord.h"
#include "screens/IEventListener.h"

class BaseUILayer : public engine::Layer {
public:
    bool init() override;

    // Screen tags, given by the root layer when it creates a screen.
    enum Tag { kStartTag = 0, kMapTag = 1, kTaskTag = 2, kWeaponsTag = 3, kAchievementTag = 4, kHelpTag = 5 };

    virtual void leftInScreen();    // base: visible
    virtual void leftOutSceen();    // base: invisible
    virtual void rightInScreen();   // base: visible
    virtual void rightOutScreen();  // base: invisible
    virtual void onTouchBegan(engine::Touch* /*touch*/) {}
    virtual void onTouchMoved(engine::Touch* /*touch*/) {}
    virtual void onTouchEnded(engine::Touch* /*touch*/) {}
    virtual void onTouchCancelled(engine::Touch* /*touch*/) {}
    // For a screen that switches touch dispatching off during an entrance: switches it back on.
    virtual void onInScreenFinished();
    // A key or pad button pressed while this screen is current and no dialog is up; whether the screen
    // used it (the root layer gives an unused Escape the back key's meaning).
    virtual bool onGameInput(engine::GameInput input);
    // The language changed (Language::use has run, so pictures are already the new language's): a screen
    // that shows texts sets them again. Base: nothing.
    virtual void languageChanged() {}

    void setEventListener(IEventListener* listener) { eventListener = listener; }
    IEventListener* getEventListener() const { return eventListener; }
    // Where the results of this run come from (the battle's, handed over by the root layer). The
    // screens that show records raise the stored ones to these first.
    void setHeldRecords(HeldRecords source) { heldRecords = std::move(source); }
    // What a touch can reach on this screen, each under the name of what it does (see
    // screens/MenuListing.h). The base lists the back button that addBackButton made, as "back".
    virtual engine::ValueVector touchableItems() const;

protected:
    BaseUILayer() = default;
    // Reports `code` with `data` to the listener, with this screen as sender and its tag as type;
    // nothing when no listener is set.
    void sendEvent(int code, void* data = nullptr);
    // The common top of a full screen: the background picture at the origin, an optional particle effect
    // (a fire file, textured with the fire picture), the title bar and the screen's title on it.
    // Returns the background, the parent of the screen's other parts.
    engine::Sprite* addScreenBackdrop(const char* background, const char* title, const char* firePlist = nullptr);
    // The screen's back button at `position`, in a menu of its own on `parent` (Escape presses it); null
    // when its pictures are missing.
    engine::MenuItemImage* addBackButton(engine::Node* parent, engine::Vec2 position,
                                         engine::MenuItem::Callback onBack);

    // What Primary and Escape press (not retained: the items are the screen's own children).
    void setPrimaryItem(engine::MenuItem* item) { primaryItem = item; }
    void setEscapeItem(engine::MenuItem* item) { escapeItem = item; }
    // Activates `item` as a tap on it would: only when it, its menu and their parents are visible and
    // enabled and touches are on. Whether it was pressed.
    static bool pressItem(engine::MenuItem* item);

    // The record this run holds for a level; an empty record when no source is set.
    LevelRecord heldRecord(int level) const { return heldRecords ? heldRecords(level) : LevelRecord{}; }

private:
    IEventListener* eventListener = nullptr;
    HeldRecords heldRecords;
    engine::RefPtr<engine::MenuItemImage> backItem;
    engine::MenuItem* primaryItem = nullptr;
    engine::MenuItem* escapeItem = nullptr;
};
