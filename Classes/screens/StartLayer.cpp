/*
 * Builds the title screen with the background sprite as the parent of everything else, then plays
 * the intro as a chain of callbacks: each step ends in a CallFunc that starts the next, so a step
 * whose action is stopped also stops the rest. init makes the sprites and the menu first and
 * starts the chain last, because the steps use those sprites without checking them. The chain ends
 * in an endless loop between showShakeEffect and onShakeFinish. The menu does not wait for the
 * intro; its plain buttons share one callback, while the two switches change the app's state and
 * the stored settings themselves.
 */
#include "screens/StartLayer.h"

#include "app/MyApp.h"
#include "app/Res.h"
#include "screens/MenuListing.h"

using engine::Vec2;

namespace {

// The position is in the parent's coordinates. `visible` is false for the sprites that a later
// intro step turns on: the holes and the two lights.
engine::Sprite* placedSprite(const std::string& path, Vec2 position, bool visible = true) {
    engine::Sprite* sprite = engine::Sprite::createOrEmpty(path);
    sprite->setPosition(position);
    sprite->setVisible(visible);
    return sprite;
}

// Entry i belongs with kHolePositions[i] and with the hole that shoot(i) shows, so both tables
// must keep the same order. The last three holes share a picture.
const char* const kHolePictures[StartLayer::kHoleCount] = {Res::ui::s_hole_01, Res::ui::s_hole_02, Res::ui::s_hole_03,
                                                           Res::ui::s_hole_03, Res::ui::s_hole_03};
const Vec2 kHolePositions[StartLayer::kHoleCount] = {{110, 410}, {181, 419}, {219, 375}, {283, 401}, {368, 433}};
const Vec2 kLogoStart{1061, 391};  // off the right edge
// The same height as kLogoStart, so the flight is level: 800 points to the left in 0.2 s.
const Vec2 kLogoRest{261, 391};
// The streak starts at (186, 335) and so travels 222 points to the right without rising.
const Vec2 kLightEnd{408, 335};
// Shared by the start button, its light and both masks, which must lie exactly on one another for
// the glow to fit.
const Vec2 kBeginButton{400, 101};

// Seconds.
constexpr float kLogoFlight = 0.2f;
constexpr float kLogoSettle = 0.1f;
constexpr float kFirstHold = 0.2f;
constexpr float kLightFlight = 0.8f;
constexpr float kBigLightTurn = 0.6f;
constexpr float kGlowHalf = 1.0f;
// Two frames of 0.05 s, played five times, make a shake last 0.5 s.
constexpr float kShakeFrame = 0.05f;
constexpr unsigned kShakeLoops = 5;
constexpr float kShakeGapMin = 2.0f;
constexpr float kShakeGapRange = 3.0f;
// An opacity out of 255, so the glow fades to about a fifth and never vanishes.
constexpr uint8_t kGlowLow = 50;

const char* const kShakeKey = "start_shake";

// Returns null when the item cannot be made; buildMenu then leaves that button out.
engine::MenuItemImage* imageItem(const char* normal, const char* selected, Vec2 position,
                                 engine::MenuItem::Callback cb) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, selected, std::move(cb));
    if (item) item->setPosition(position);
    return item;
}

}  // namespace

StartLayer* StartLayer::create() { return engine::createWith<StartLayer>(); }

// Fails when the base layer or the menu cannot be made. The order of the addChild calls matters,
// as later children are drawn over earlier ones.
bool StartLayer::init() {
    if (!BaseUILayer::init()) return false;

    background = engine::Sprite::createOrEmpty(Res::background::s_main);
    // With the anchor and the position both at the origin, the children's coordinates count from
    // the layer's bottom left corner.
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, 0);
    addChild(background);

    // The fire's position comes from its particle file.
    if (engine::ParticleSystem* fire = engine::ParticleSystem::create(Res::effect::s_fire_plist)) {
        if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(Res::effect::s_fire))
            fire->setTexture(texture);
        background->addChild(fire);
    }

    roleSprite = placedSprite(Res::ui::s_role_01, {542, 232});
    background->addChild(roleSprite);
    logoSprite = placedSprite(Res::ui::s_app_logo, kLogoStart);
    background->addChild(logoSprite);
    // The holes are added after the logo so that they appear on top of it, and stay hidden until
    // shoot() shows them one by one.
    for (int i = 0; i < kHoleCount; ++i) {
        holeSprites[i] = placedSprite(kHolePictures[i], kHolePositions[i], false);
        background->addChild(holeSprites[i]);
    }
    lightSprite = placedSprite(Res::effect::s_light, {186, 335}, false);
    background->addChild(lightSprite);
    bigLightSprite = placedSprite(Res::effect::s_light_big, {426, 356}, false);
    background->addChild(bigLightSprite);
    // The light goes in before the menu and the masks after it, so the start button is drawn
    // between them.
    beginLight = placedSprite(Res::ui::s_begin_light, kBeginButton);
    background->addChild(beginLight);

    buildMenu();
    if (!menu) return false;
    background->addChild(menu);

    beginMask1 = placedSprite(Res::ui::s_begin_mask, kBeginButton);
    background->addChild(beginMask1);
    beginMask2 = placedSprite(Res::ui::s_begin_mask, kBeginButton);
    background->addChild(beginMask2);

    showEffect();
    return true;
}

// Leaves `menu` null when the menu cannot be made, which init() turns into a failure. A single
// button or switch that cannot be made is just missing.
void StartLayer::buildMenu() {
    // One callback serves all the table's buttons, since the pressed item's tag tells them apart.
    auto select = [this](engine::Ref* item) { onMenuItemSelected(item); };
    std::vector<engine::MenuItem*> items;
    struct Entry {
        const char* normal;
        const char* selected;
        Vec2 position;
        int tag;
    };
    // The tag, not the row's place, decides which event is sent and which name touchableItems()
    // gives, so a new button needs its own Code value.
    const Entry entries[] = {
        {Res::ui::s_begin_01, Res::ui::s_begin_02, kBeginButton, kStart},
        {Res::ui::s_my_weapons_01, Res::ui::s_my_weapons_02, {50, 94}, kWeapons},
        {Res::ui::s_achievement_01, Res::ui::s_achievement_02, {50, 32}, kAchievements},
        {Res::ui::s_help_01, Res::ui::s_help_02, {770, 32}, kHelp},
        {Res::ui::s_options_01, Res::ui::s_options_02, {770, 450}, kOptions},
    };
    for (const Entry& e : entries) {
        engine::MenuItemImage* item = imageItem(e.normal, e.selected, e.position, select);
        if (!item) continue;
        item->setTag(e.tag);
        if (e.tag == kStart) setPrimaryItem(item);
        if (e.tag == kOptions) optionsItem = item;
        items.push_back(item);
    }

    MyApp* app = MyApp::sharedInstance();
    // For both switches index 0 is the "on" picture and index 1 the "off" picture. The callbacks
    // read the index that way, so the order of the pictures must not change.
    musicToggle = engine::MenuItemToggle::create(
        {engine::MenuItemImage::create(Res::ui::s_music_on_01, Res::ui::s_music_on_02),
         engine::MenuItemImage::create(Res::ui::s_music_off_01, Res::ui::s_music_off_02)},
        [this](engine::Ref* toggle) { onMusicSelected(toggle); });
    soundToggle = engine::MenuItemToggle::create(
        {engine::MenuItemImage::create(Res::ui::s_sound_on_01, Res::ui::s_sound_on_02),
         engine::MenuItemImage::create(Res::ui::s_sound_off_01, Res::ui::s_sound_off_02)},
        [this](engine::Ref* toggle) { onSoundSelected(toggle); });
    if (musicToggle) {
        musicToggle->setPosition(770, 156);
        musicToggle->setSelectedIndex(app->isMusicEnabled() ? 0 : 1);
        items.push_back(musicToggle);
    }
    if (soundToggle) {
        soundToggle->setPosition(770, 94);
        soundToggle->setSelectedIndex(app->isSoundEnabled() ? 0 : 1);
        items.push_back(soundToggle);
    }

    menu = engine::Menu::createWithArray(items);
    if (!menu) return;
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(0, 0);
}

// --- intro ---

void StartLayer::showEffect() {
    // The first shot falls 0.3 s after the logo sets off: 0.2 s of flight and 0.1 s at rest.
    logoSprite->runAction(engine::Sequence::create({engine::MoveTo::create(kLogoFlight, kLogoRest),
                                                    engine::DelayTime::create(kLogoSettle),
                                                    engine::CallFunc::create([this] { onLogoFinish(); })}));
}

// `hole` indexes holeSprites directly and must be from 0 to kHoleCount - 1.
void StartLayer::shoot(int hole) {
    MyApp::sharedInstance()->playSound(Res::sound::s_logo, false);
    holeSprites[hole]->setVisible(true);
}

// A Spawn lasts as long as its longest part, so `next` runs after `hold` seconds as long as down +
// back is shorter: in onHold02Finish the jolt takes 0.06 s of a 0.2 s hold. The second ScaleTo
// brings the logo back to exactly 1, so repeated jolts do not add up.
void StartLayer::jolt(float down, float back, float hold, void (StartLayer::*next)()) {
    engine::FiniteTimeAction* shake =
        engine::Sequence::create({engine::ScaleTo::create(down, 0.98f), engine::ScaleTo::create(back, 1.0f)});
    logoSprite->runAction(engine::Sequence::create({engine::Spawn::create({engine::DelayTime::create(hold), shake}),
                                                    engine::CallFunc::create([this, next] { (this->*next)(); })}));
}

// The first shot has no jolt, only a wait. Counted from the start of the intro, the five shots
// fall at about 0.3, 0.5, 0.8, 1.0 and 1.2 s, and the streak sets off at 1.5 s.
void StartLayer::onLogoFinish() {
    shoot(0);
    logoSprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFirstHold), engine::CallFunc::create([this] { onHold01Finish(); })}));
}

void StartLayer::onHold01Finish() {
    shoot(1);
    jolt(0.02f, 0.05f, 0.3f, &StartLayer::onHold02Finish);
}

void StartLayer::onHold02Finish() {
    shoot(2);
    jolt(0.02f, 0.04f, 0.2f, &StartLayer::onHold03Finish);
}

void StartLayer::onHold03Finish() {
    shoot(3);
    jolt(0.02f, 0.04f, 0.2f, &StartLayer::onHold04Finish);
}

void StartLayer::onHold04Finish() {
    shoot(4);
    jolt(0.02f, 0.05f, 0.3f, &StartLayer::onHold05Finish);
}

// The move and the turn take the same 0.8 s, so the streak arrives just as its three full turns
// (1080 degrees) end. It is hidden before the flare starts.
void StartLayer::onHold05Finish() {
    lightSprite->setVisible(true);
    lightSprite->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(kLightFlight, kLightEnd),
                                                         engine::RotateBy::create(kLightFlight, 1080)}),
                                  engine::Hide::create(), engine::CallFunc::create([this] { onLightFinish(); })}));
}

void StartLayer::onLightFinish() {
    bigLightSprite->setVisible(true);
    bigLightSprite->runAction(
        engine::Sequence::create({engine::RotateBy::create(kBigLightTurn, 360), engine::Hide::create(),
                                  engine::CallFunc::create([this] { onLightBigFinish(); })}));
}

// Each sprite gets an action of its own, because a running action belongs to one target. The three
// start together and so pulse in step, 2 s per cycle. The fades never end, so this step must run
// once only.
void StartLayer::onLightBigFinish() {
    for (engine::Sprite* glow : {beginLight.get(), beginMask1.get(), beginMask2.get()}) {
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeTo::create(kGlowHalf, kGlowLow), engine::FadeTo::create(kGlowHalf, 255)})));
    }
    showShakeEffect();
}

// The shake swaps the background's picture and does not move the node, so the children, the menu
// among them, stay still. The normal picture is the last frame, so that the background is left
// showing it when the animation ends.
void StartLayer::showShakeEffect() {
    engine::Animation* shake = engine::Animation::create();
    shake->addSpriteFrameWithFileName(Res::background::s_main_shake);
    shake->addSpriteFrameWithFileName(Res::background::s_main);
    shake->setDelayPerUnit(kShakeFrame);
    shake->setLoops(kShakeLoops);
    background->runAction(engine::Sequence::create(
        {engine::Animate::create(shake), engine::CallFunc::create([this] { onShakeFinish(); })}));
}

void StartLayer::onShakeFinish() {
    // A one-shot timer with a new random gap each time, instead of a repeating one, keeps the
    // shakes irregular.
    const float gap = kShakeGapMin + kShakeGapRange * float(engine::randomFraction());
    scheduleOnce(
        kShakeKey, [this](float) { showShakeEffect(); }, gap);
}

// --- menu ---

void StartLayer::onMenuItemSelected(engine::Ref* sender) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    auto* item = static_cast<engine::Node*>(sender);
    // The tag set in buildMenu() is the event code itself, so nothing has to be translated here.
    sendEvent(item->getTag(), nullptr);
}

void StartLayer::onMusicSelected(engine::Ref* sender) {
    MyApp* app = MyApp::sharedInstance();
    app->playSound(Res::sound::s_click, false);
    // The toggle has already moved on when its callback runs, so the index is the new state: 0
    // means the music has just been switched on.
    const bool on = static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 0;
    app->setMusicEnabled(on);
    if (on)
        app->playMusic(Res::sound::s_main, true);
    else
        app->stopMusic(true);
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setBoolForKey(MyApp::Config::music, on);
    store.flush();
}

void StartLayer::onSoundSelected(engine::Ref* sender) {
    MyApp* app = MyApp::sharedInstance();
    // The click still follows the old setting: switching sound off is heard once more.
    app->playSound(Res::sound::s_click, false);
    const bool on = static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 0;
    app->setSoundEnabled(on);
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setBoolForKey(MyApp::Config::sound, on);
    store.flush();
}

// The names are indexed by tag and cover 0 to 3 only; the upper limit kHelp keeps kOptions (4)
// from reading past the end. The switches are given no tag here, so they are told apart by pointer
// and, like the options button, added by name afterwards. Without a menu the list is empty.
engine::ValueVector StartLayer::touchableItems() const {
    engine::ValueVector items;
    if (!menu) return items;
    const char* const names[] = {"start", "weapons", "achievements", "help"};  // by tag
    for (engine::Node* child : menu->getChildren())
        if (child != musicToggle.get() && child != soundToggle.get() && child != optionsItem.get() &&
            child->getTag() >= kStart && child->getTag() <= kHelp)
            menulisting::add(items, names[child->getTag()], child);
    menulisting::add(items, "music", musicToggle.get());
    menulisting::add(items, "sound", soundToggle.get());
    menulisting::add(items, "options", optionsItem.get());
    return items;
}
