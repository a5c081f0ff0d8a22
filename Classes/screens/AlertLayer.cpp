/*
 * Builds a modal dialog from a Builder's settings, shows it on a node and reports the pressed
 * button to a listener before removing itself. setup() makes the picture, message and buttons and
 * has to come before the dialog is used; show() then attaches it. Entering and leaving the running
 * scene keeps a shared list of open dialogs up to date, and the static queries answer from the
 * newest one. Touches and the key presses both go through the menu items, so they end in the same
 * report.
 */
#include "screens/AlertLayer.h"

#include <algorithm>
#include <vector>

#include "app/Res.h"
#include "screens/MenuListing.h"

namespace {

constexpr float kMessageFontSize = 22;
constexpr engine::Size kMessageBox{390, 180};
constexpr float kMessageLeft = 15;
constexpr float kMessageTopGap = 30;

// The dialogs in the running scene, oldest first.
std::vector<AlertLayer*>& liveAlerts() {
    // The pointers do not own the dialogs; onExit() takes each one out, so that none stays listed
    // after it has left the scene.
    static std::vector<AlertLayer*> alerts;
    return alerts;
}

engine::MenuItemImage* button(const char* normal, const char* selected, engine::Vec2 position,
                              engine::MenuItem::Callback cb) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, selected, std::move(cb));
    if (item) item->setPosition(position);
    return item;
}

}  // namespace

AlertLayer* AlertLayer::Builder::show(engine::Node* node) {
    AlertLayer* alert = AlertLayer::create();
    if (!alert) return nullptr;
    alert->setAnchorPoint(engine::Vec2(0, 0));
    alert->setPosition(0, 0);
    // Set up before it is shown, so that the message is already in place when show() puts it in
    // the trace.
    alert->setup(this);
    alert->show(node);
    return alert;
}

AlertLayer* AlertLayer::Builder::create() {
    AlertLayer* alert = AlertLayer::create();
    if (alert) alert->setup(this);
    return alert;
}

AlertLayer* AlertLayer::create() { return engine::createWith<AlertLayer>(); }

bool AlertLayer::init() {
    const engine::Size win = engine::Director::shared().getWinSize();
    if (!initWithColor(Res::color::s_dim, win.width, win.height)) return false;
    setTouchPriority(-128);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    eventListener = nullptr;
    return true;
}

void AlertLayer::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, getTouchPriority(), true);
}

// Meant to run once per dialog: it adds new children without removing earlier ones. A null builder
// gives a dialog with an empty message and no buttons.
void AlertLayer::setup(const Builder* builder) {
    dialogSprite = engine::Sprite::create(Res::dialog::s_alert);
    if (!dialogSprite) dialogSprite = engine::Sprite::create();  // missing picture: logged, message still shown
    dialogSprite->setPosition(kDialogPosition);
    addChild(dialogSprite);

    messageLabel = engine::LabelTTF::create("", Res::font::s_default, kMessageFontSize, kMessageBox,
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    messageLabel->setColor(Res::color::s_alert_message);
    messageLabel->setAnchorPoint(engine::Vec2(0, 1));
    // The label hangs from its top left corner, 30 points below the top edge of the picture,
    // whatever the picture's height.
    messageLabel->setPosition(kMessageLeft, dialogSprite->getContentSize().height - kMessageTopGap);
    dialogSprite->addChild(messageLabel);
    if (builder && builder->getMessage()) setMessage(builder->getMessage());

    // The negative button only ever shows beside the positive one.
    if (!builder || !builder->hasPositiveButton()) return;
    std::vector<engine::MenuItem*> items;
    const bool both = builder->hasNegativeButton();
    if (both) {
        negativeItem = button(Res::dialog::s_cancel_01, Res::dialog::s_cancel_02, kNegativePosition,
                              [this](engine::Ref* sender) { onCancelSelected(sender); });
        if (negativeItem) items.push_back(negativeItem);
    }
    // The position depends on what was asked for: 494 across when a negative button was requested
    // too, otherwise 400, the same as the dialog's centre.
    positiveItem =
        button(Res::dialog::s_positive_01, Res::dialog::s_positive_02, both ? kPositiveBesideNegative : kPositiveAlone,
               [this](engine::Ref* sender) { onPositiveSelected(sender); });
    if (positiveItem) items.push_back(positiveItem);
    buttonMenu = engine::Menu::createWithArray(items);
    buttonMenu->setAnchorPoint(engine::Vec2(0, 0));
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu);
}

void AlertLayer::show(engine::Node* node) {
    setVisible(true);
    // With a null node the dialog is only made visible and traced. It joins no scene, so it is not
    // listed as open.
    if (node) node->addChild(this, kZOrder);
    engine::trace::emit("alert", {{"message", message}});
}

// Keeps its own copy, since activeMessage() hands out a pointer into it; that pointer is good only
// until the message changes or the dialog is destroyed. Null counts as an empty text.
void AlertLayer::setMessage(const char* text) {
    message = text ? text : "";
    if (messageLabel) messageLabel->setString(message);
}

void AlertLayer::dismiss() { removeFromParentAndCleanup(true); }

void AlertLayer::onCancelSelected(engine::Ref*) { report(kNegative); }

void AlertLayer::onPositiveSelected(engine::Ref*) { report(kPositive); }

void AlertLayer::report(int code) {
    // The press arrives from inside the button menu's touch handling; keep the dialog (and so the
    // menu) alive until the frame is over, whatever the listener or the removal below do.
    retain();
    autorelease();
    // The listener is called while the dialog is still attached, so it can read the sender's
    // state. If it opens another dialog, that one is listed after this one and stays when this one
    // is removed.
    if (eventListener) eventListener->onEvent(this, getTag(), code, nullptr);
    dismiss();
}

const char* AlertLayer::activeMessage() {
    const auto& alerts = liveAlerts();
    return alerts.empty() ? nullptr : alerts.back()->message.c_str();
}

std::optional<engine::ValueVector> AlertLayer::activeButtons() {
    const auto& alerts = liveAlerts();
    // No dialog gives no value, while a dialog without buttons still gives a list, so callers can
    // tell the two apart.
    if (alerts.empty()) return std::nullopt;
    engine::ValueVector items;
    menulisting::add(items, "ok", alerts.back()->positiveItem.get());
    menulisting::add(items, "cancel", alerts.back()->negativeItem.get());
    return items;
}

AlertLayer* AlertLayer::topAlert() {
    const auto& alerts = liveAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

bool AlertLayer::pressPositive() {
    if (!positiveItem) return false;
    positiveItem->activate();
    return true;
}

bool AlertLayer::pressNegative() {
    // A negative item exists only beside a positive one, so a dialog with a single button reports
    // kPositive here.
    if (!negativeItem) return pressPositive();
    negativeItem->activate();
    return true;
}

void AlertLayer::onEnter() {
    engine::LayerColor::onEnter();
    liveAlerts().push_back(this);
}

void AlertLayer::onExit() {
    auto& alerts = liveAlerts();
    // Removes by pointer and not from the end, because dialogs need not close in the order they
    // opened.
    alerts.erase(std::remove(alerts.begin(), alerts.end(), this), alerts.end());
    engine::LayerColor::onExit();
}
