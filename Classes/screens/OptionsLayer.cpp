/*
 * Shows six rows of settings, two volume sliders and four buttons, and applies or reports what the
 * player picks. init creates the labels empty, and refresh gives them their words and values from
 * the current settings, at each entrance and after a fullscreen or aim mode change. A language
 * change or a progress reset is only reported to the listener. A slider touch runs from
 * onTouchBegan through slide to endSlide, which share dragTouch and dragged, set and cleared
 * together. The volume is applied while the finger moves but stored once, when the touch ends or
 * is cancelled.
 */
#include "screens/OptionsLayer.h"

#include <iterator>

#include "app/Language.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/TextPlist.h"
#include "screens/AlertLayer.h"
#include "screens/MenuListing.h"
#include "screens/VolumeSlider.h"

using engine::Vec2;

namespace {

// The text file's keys of the screen's words.
enum Text {
    kTitle = 1070,
    kMusicVolume = 1071,
    kEffectsVolume = 1072,
    kFullscreen = 1073,
    kAimMode = 1074,
    kProgress = 1075,
    kOn = 1076,
    kOff = 1077,
    kAimMouse = 1078,
    kAimHeld = 1079,
    kReset = 1080,
    kResetQuestion = 1081,
    kLanguage = 1082,
    kChinese = 1083,
    kEnglish = 1084,
};
// The rows' names, top to bottom.
constexpr int kRowNames[] = {kMusicVolume, kEffectsVolume, kFullscreen, kLanguage, kAimMode, kProgress};

// Design points: the rows from the top, each a name at the left and its control at the right.
constexpr float kRowY[] = {364, 306, 248, 190, 132, 74};
// The loops index both tables with one row number, so a row added to only one of them has to stop
// the build.
static_assert(std::size(kRowY) == std::size(kRowNames) && std::size(kRowNames) == OptionsLayer::kRowCount);
constexpr float kNameLeft = 70, kNameWidth = 240;
constexpr float kControlLeft = 335;
constexpr float kValueLeft = kControlLeft + VolumeSlider::kLength + 28;
// Half of 170 is 85, which puts a button's centre at 420 and its left edge at 335, in line with
// the sliders.
constexpr float kButtonCentre = kControlLeft + 85;  // the buttons' pictures are 170 wide
constexpr float kNameSize = 26, kCaptionSize = 22, kTitleSize = 30;

engine::LabelTTF* boxedLabel(const std::string& text, float size, engine::Size box, engine::TextHAlignment h) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, Res::font::s_default, size, box, h, engine::TextVAlignment::Center);
    // With the anchor in the middle of the left edge, a position gives the box's left side and the
    // row's centre line.
    if (label) label->setAnchorPoint(Vec2(0, 0.5f));
    return label;
}

void storeInt(const char* key, int value) {
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setIntegerForKey(key, value);
    // Written out at once, so the choice does not depend on a later save.
    store.flush();
}

// The window's own state goes before the stored wish, since the two can differ; both the caption
// and the toggle rely on this answer.
bool isFullscreenNow() {
    engine::View& view = engine::View::shared();
    // Without a window there is nothing to ask: the stored wish is what the next window takes.
    return view.hasWindow() ? view.isFullscreen()
                            : engine::UserDefault::shared().getBoolForKey(MyApp::Config::fullscreen, false);
}

}  // namespace

OptionsLayer* OptionsLayer::create() { return engine::createWith<OptionsLayer>(); }

bool OptionsLayer::init() {
    if (!BaseUILayer::init()) return false;
    // No title picture is asked for: the title is a text label, so refresh can set it in the
    // current language.
    engine::Sprite* backdrop = addScreenBackdrop(Res::background::s_options, nullptr);
    titleLabel = boxedLabel("", kTitleSize, engine::Size(300, 44), engine::TextHAlignment::Center);
    if (!titleLabel) return false;
    // The box is 300 wide and starts at 250, so the centred title has its middle at x 400.
    titleLabel->setPosition(250, 461);
    backdrop->addChild(titleLabel);
    for (size_t row = 0; row < std::size(kRowNames); ++row) {
        nameLabels[row] = boxedLabel("", kNameSize, engine::Size(kNameWidth, 40), engine::TextHAlignment::Right);
        if (!nameLabels[row]) return false;
        nameLabels[row]->setPosition(kNameLeft, kRowY[row]);
        backdrop->addChild(nameLabels[row]);
    }
    musicSlider = addSlider(kRowY[0]);
    effectsSlider = addSlider(kRowY[1]);
    musicValue = boxedLabel("", kNameSize, engine::Size(70, 40), engine::TextHAlignment::Left);
    effectsValue = boxedLabel("", kNameSize, engine::Size(70, 40), engine::TextHAlignment::Left);
    if (!musicSlider || !effectsSlider || !musicValue || !effectsValue) return false;
    musicValue->setPosition(kValueLeft, kRowY[0]);
    effectsValue->setPosition(kValueLeft, kRowY[1]);
    backdrop->addChild(musicSlider);
    backdrop->addChild(effectsSlider);
    backdrop->addChild(musicValue);
    backdrop->addChild(effectsValue);

    std::vector<engine::MenuItem*> items;
    fullscreenItem = addButton(items, kRowY[2], fullscreenLabel, [this](engine::Ref* i) { onFullscreenSelected(i); });
    languageItem = addButton(items, kRowY[3], languageLabel, [this](engine::Ref* i) { onLanguageSelected(i); });
    aimModeItem = addButton(items, kRowY[4], aimModeLabel, [this](engine::Ref* i) { onAimModeSelected(i); });
    resetItem = addButton(items, kRowY[5], resetLabel, [this](engine::Ref* i) { onResetSelected(i); });
    // Checked before the menu is built. addButton adds an item to the list only once its caption
    // exists, so past this line the list holds four complete buttons.
    if (!fullscreenItem || !languageItem || !aimModeItem || !resetItem) return false;
    engine::Menu* menu = engine::Menu::createWithArray(items);
    if (!menu) return false;
    menu->setPosition(0, 0);
    backdrop->addChild(menu);

    backItem = addBackButton(backdrop, {44, 453}, [this](engine::Ref* item) { onBackSelected(item); });
    if (!backItem) return false;
    // Has to come last, because refresh uses the labels and sliders without testing them for null.
    refresh();
    return true;
}

VolumeSlider* OptionsLayer::addSlider(float y) {
    VolumeSlider* slider = VolumeSlider::create();
    if (slider) slider->setPosition(kControlLeft, y - VolumeSlider::kReach / 2);
    return slider;
}

// Creates a button with its caption and hands the caption back through the reference. Returns
// null, with nothing added to the list, when the pictures or the label cannot be made.
engine::MenuItemImage* OptionsLayer::addButton(std::vector<engine::MenuItem*>& items, float y,
                                               engine::LabelTTF*& caption, engine::MenuItem::Callback cb) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(Res::ui::s_option_button_01, Res::ui::s_option_button_02, std::move(cb));
    if (!item) return nullptr;
    item->setPosition(kButtonCentre, y);
    const engine::Size size = item->getContentSize();
    caption = boxedLabel("", kCaptionSize, engine::Size(size.width - 12, size.height - 6),
                         engine::TextHAlignment::Center);
    if (!caption) return nullptr;
    // The caption is a child of the button, so this is in the button's own space: a width of 170
    // gives a box of 158 with 6 points free on each side.
    caption->setPosition(6, size.height / 2);
    item->addChild(caption);
    items.push_back(item);
    return item;
}

void OptionsLayer::refresh() {
    titleLabel->setString(getStringInPlist(kTitle));
    for (size_t row = 0; row < std::size(kRowNames); ++row) nameLabels[row]->setString(getStringInPlist(kRowNames[row]));
    resetLabel->setString(getStringInPlist(kReset));
    // Each language by its own name.
    languageLabel->setString(getStringInPlist(Language::current() == Language::kEnglish ? kEnglish : kChinese));
    const MyApp* app = MyApp::sharedInstance();
    musicSlider->setValue(app->getMusicVolume());
    effectsSlider->setValue(app->getEffectsVolume());
    // Read back from the slider and not from the app, so the number agrees with the slider
    // whatever setValue made of the volume.
    musicValue->setString(std::to_string(musicSlider->getValue()));
    effectsValue->setString(std::to_string(effectsSlider->getValue()));
    fullscreenLabel->setString(getStringInPlist(isFullscreenNow() ? kOn : kOff));
    aimModeLabel->setString(getStringInPlist(app->getAimMode() == MyApp::AimMode::Mouse ? kAimMouse : kAimHeld));
}

void OptionsLayer::leftInScreen() {
    // Runs before the base makes the screen visible, so old words or values are not shown first.
    refresh();
    BaseUILayer::leftInScreen();
}

void OptionsLayer::rightInScreen() {
    refresh();
    BaseUILayer::rightInScreen();
}

// --- the sliders ---

VolumeSlider* OptionsLayer::sliderUnder(engine::Touch* touch) const {
    // Recognises the drag by the touch object itself: a second finger gets null and can neither
    // move nor end the slide.
    return touch && touch == dragTouch.get() ? dragged : nullptr;
}

void OptionsLayer::onTouchBegan(engine::Touch* touch) {
    // Turns away a second finger during a drag, a touch while a dialog is up, and a touch on a
    // hidden screen.
    if (dragTouch || AlertLayer::topAlert() || !isVisible()) return;
    for (VolumeSlider* slider : {musicSlider.get(), effectsSlider.get()})
        if (slider->contains(touch->getLocation())) {
            // Both fields are set before slide runs, because slide finds its slider through them.
            // A plain tap on a slider therefore already sets the volume.
            dragTouch = touch;
            dragged = slider;
            slide(touch);
            return;
        }
}

void OptionsLayer::onTouchMoved(engine::Touch* touch) {
    if (sliderUnder(touch)) slide(touch);
}

void OptionsLayer::onTouchEnded(engine::Touch* touch) {
    if (!sliderUnder(touch)) return;
    // Takes in the lifting point first, so the value endSlide stores is the final one.
    slide(touch);
    endSlide();
}

// The volume was heard as it moved: a cancelled touch keeps it too.
void OptionsLayer::onTouchCancelled(engine::Touch* touch) {
    if (sliderUnder(touch)) endSlide();
}

void OptionsLayer::slide(engine::Touch* touch) {
    // Not tested for null: callers must pass only the touch that is being followed.
    VolumeSlider* slider = sliderUnder(touch);
    if (!slider->setValueAt(touch->getLocation())) return;
    MyApp* app = MyApp::sharedInstance();
    if (slider == musicSlider.get()) {
        app->setMusicVolume(slider->getValue());
        musicValue->setString(std::to_string(slider->getValue()));
    } else {
        app->setEffectsVolume(slider->getValue());
        effectsValue->setString(std::to_string(slider->getValue()));
    }
}

void OptionsLayer::endSlide() {
    const bool music = dragged == musicSlider.get();
    // Picks the storage key by the dragged slider and reads its value, so the two fields may be
    // cleared only after this.
    storeInt(music ? MyApp::Config::musicVolume : MyApp::Config::effectsVolume, dragged->getValue());
    // The effects' new loudness, heard once.
    if (!music) MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    dragTouch = nullptr;
    dragged = nullptr;
}

// --- the buttons ---

void OptionsLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}

void OptionsLayer::onFullscreenSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    // Worked out before the new value is stored, because without a window isFullscreenNow reads
    // that same key: a stored false gives true here, and refresh then shows the caption for on.
    const bool on = !isFullscreenNow();
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setBoolForKey(MyApp::Config::fullscreen, on);
    store.flush();
    // The window is switched before refresh, which asks it for the caption.
    engine::View::shared().setFullscreen(on);
    refresh();
}

void OptionsLayer::onLanguageSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    std::string next = Language::current() == Language::kEnglish ? Language::kChinese : Language::kEnglish;
    // Passes a pointer to a local string, so a listener that needs the language after the call
    // must copy it. Nothing is switched or stored here.
    sendEvent(kSwitchLanguage, &next);
}

void OptionsLayer::onAimModeSelected(engine::Ref*) {
    MyApp* app = MyApp::sharedInstance();
    app->playSound(Res::sound::s_click, false);
    // Toggles from the mode in force, even if that was given for this run only: Mouse becomes
    // Touch, and any other mode becomes Mouse.
    const MyApp::AimMode next =
        app->getAimMode() == MyApp::AimMode::Mouse ? MyApp::AimMode::Touch : MyApp::AimMode::Mouse;
    storeInt(MyApp::Config::aimMode, int(next));
    // The player's pick outlasts a mode given for this run only.
    app->setStoredAimMode(next);
    // Clears the run's own mode before refresh, so the caption is read from the new pick.
    app->setAimModeForRun(std::nullopt);
    refresh();
}

void OptionsLayer::onResetSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    AlertLayer::Builder builder;
    builder.setNegativeButton(true).setPositiveButton(true).setMessage(getStringInPlist(kResetQuestion));
    // This screen listens to the dialog itself, so the answer arrives in onEvent below; if no
    // dialog could be shown, nothing more happens.
    if (AlertLayer* alert = builder.show(this)) alert->setEventListener(this);
}

void OptionsLayer::onEvent(void*, int, int code, void*) {
    // Only the positive answer is passed on, as this screen's own event; any other answer leaves
    // the progress alone. Sender and type are not looked at, since the reset question is the one
    // dialog this screen opens.
    if (code == AlertLayer::kPositive) sendEvent(kResetProgress, nullptr);
}

engine::ValueVector OptionsLayer::touchableItems() const {
    engine::ValueVector items;
    menulisting::add(items, "music_volume", musicSlider.get());
    menulisting::add(items, "effects_volume", effectsSlider.get());
    menulisting::add(items, "fullscreen", fullscreenItem.get());
    menulisting::add(items, "language", languageItem.get());
    menulisting::add(items, "aim_mode", aimModeItem.get());
    menulisting::add(items, "reset_progress", resetItem.get());
    // The base's entries are appended after the rows, so the back button comes last in the list.
    const engine::ValueVector back = BaseUILayer::touchableItems();
    items.insert(items.end(), back.begin(), back.end());
    return items;
}
