#pragma once
// The modal message box of the menus: a dimmed full-screen layer with the dialog picture, a centred
// message and one or two buttons. Built with AlertLayer::Builder and shown on a node.
//
// Touches: the dialog is a targeted delegate at priority -128 that swallows every touch it gets; its
// button menu, registered after it at the same priority, is asked first. Nothing below the dialog gets
// a touch while it is up. A button reports 0 (negative) or 1 (positive) to the listener, if one is set,
// with the dialog as sender and its tag (0 unless set) as type, then removes the dialog.

#include <optional>
#include <string>

#include "engine/engine.h"
#include "screens/IEventListener.h"

class AlertLayer final : public engine::LayerColor {
public:
    // A small value the caller keeps while the dialog is built. The negative button shows only together
    // with the positive one.
    class Builder final {
    public:
        Builder() = default;
        Builder& setPositiveButton(bool on) {
            positiveButton = on;
            return *this;
        }
        Builder& setNegativeButton(bool on) {
            negativeButton = on;
            return *this;
        }
        Builder& setMessage(const std::string& text) {
            message = text;
            return *this;
        }
        bool hasPositiveButton() const { return positiveButton; }
        bool hasNegativeButton() const { return negativeButton; }
        const char* getMessage() const { return message.c_str(); }

        // Creates the dialog at anchor and position (0, 0), sets it up and shows it on `node`; the
        // builder does not keep it. Null when the dialog could not be made.
        AlertLayer* show(engine::Node* node);
        // Creates and sets up the dialog without showing it (auto-released).
        AlertLayer* create();

    private:
        bool positiveButton = false;
        bool negativeButton = false;
        std::string message;
    };

    // Above whatever the host node holds.
    static constexpr int kZOrder = 1000;
    // Button positions, design points.
    static constexpr engine::Vec2 kDialogPosition{400, 271};
    static constexpr engine::Vec2 kNegativePosition{273, 105};
    static constexpr engine::Vec2 kPositiveBesideNegative{494, 105};
    static constexpr engine::Vec2 kPositiveAlone{400, 105};
    enum Code { kNegative = 0, kPositive = 1 };

    static AlertLayer* create();
    bool init() override;

    void setup(const Builder* builder);
    // Makes the dialog visible and adds it to `node`.
    void show(engine::Node* node);
    void setEventListener(IEventListener* listener) { eventListener = listener; }
    IEventListener* getEventListener() const { return eventListener; }
    void setMessage(const char* text);
    // Removes the dialog from its parent with clean-up.
    void dismiss();

    void onCancelSelected(engine::Ref* sender);
    void onPositiveSelected(engine::Ref* sender);

    // What setup built (null until then, or when that part is absent).
    engine::Sprite* getDialogSprite() const { return dialogSprite; }
    engine::LabelTTF* getMessageLabel() const { return messageLabel; }
    engine::MenuItem* getPositiveItem() const { return positiveItem; }
    engine::MenuItem* getNegativeItem() const { return negativeItem; }

    // The message of the dialog shown last that is still up, or null when none is.
    static const char* activeMessage();
    // The buttons of the newest dialog up, "ok" and "cancel" (see screens/MenuListing.h); null
    // when no dialog is up. While one is, nothing under it takes a touch.
    static std::optional<engine::ValueVector> activeButtons();
    // The dialog shown last that is still up, or null.
    static AlertLayer* topAlert();
    // The keys' presses: the positive button (Enter, Space), and the negative one, or the only button
    // when there is one (Escape). Whether a button was there to press.
    bool pressPositive();
    bool pressNegative();
    void onEnter() override;
    void onExit() override;

    // Swallows every touch (see above).
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* /*touch*/) override { return true; }

    AlertLayer() = default;

private:
    void report(int code);

    IEventListener* eventListener = nullptr;
    std::string message;
    engine::RefPtr<engine::Sprite> dialogSprite;
    engine::RefPtr<engine::LabelTTF> messageLabel;
    engine::RefPtr<engine::Menu> buttonMenu;
    engine::RefPtr<engine::MenuItem> positiveItem;
    engine::RefPtr<engine::MenuItem> negativeItem;
};
