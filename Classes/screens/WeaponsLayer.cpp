/*
 * Runs the weapon selection screen: four fixed tiles act as a window onto the weapon list,
 * starting at firstVisible, while selectedIndex counts in the whole list. Entering the screen
 * rereads the records and derives both indexes from the equipped weapon. Afterwards touches change
 * the selection and the arrows move the window, and each path refreshes the tiles and the detail
 * panel. A highlight must be cleared before either index changes, because the tile is found from
 * both. Equipping is written to the records at once, so leaving the screen needs no saving step.
 */
#include "screens/WeaponsLayer.h"

#include <string>

#include "app/MyApp.h"
#include "app/Language.h"
#include "app/Res.h"
#include "screens/AlertLayer.h"
#include "screens/MenuListing.h"

using engine::Vec2;

namespace {

// "caption text": the caption, one space, the text (both given by their keys).
std::string captioned(const char* caption, const std::string& text) {
    return Language::text(caption) + " " + Language::text(text);
}

// "caption N unit": the caption, one space, the number, the unit with no space (caption and unit by keys).
std::string counted(const char* caption, int n, const char* unit) {
    return Language::text(caption) + " " + std::to_string(n) + Language::text(unit);
}

constexpr float kDetailFontSize = 20;
// Lower-left corners of the four tiles, 162 points apart.
const Vec2 kTileCorners[WeaponsLayer::kTileCount] = {{75, 80}, {237, 80}, {399, 80}, {561, 80}};
// The arrows nudge outwards 5 points in 0.6 s and jump back, for ever.
constexpr float kArrowNudge = 0.6f;  // seconds
const Vec2 kLeftArrowRest{35, 130};
const Vec2 kLeftArrowOut{30, 130};
const Vec2 kRightArrowRest{765, 130};
const Vec2 kRightArrowOut{770, 130};

// Place takes no time, so each round starts again from the rest point. Both ends are absolute
// positions, which keeps the arrow from drifting however long it runs.
engine::Action* nudgeForever(Vec2 rest, Vec2 out) {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(kArrowNudge, out), engine::Place::create(rest)}));
}

}  // namespace

WeaponsLayer* WeaponsLayer::create() { return engine::createWith<WeaponsLayer>(); }

bool WeaponsLayer::init() {
    if (!BaseUILayer::init()) return false;
    weapons = Weapon::allWeapons();
    // An empty array stands in for a null one, so later loops and weaponCount need no null test.
    if (!weapons) weapons = engine::RefArray<Weapon>::create();
    trackedTouches = engine::RefArray<engine::Touch>::create();
    firstVisible = selectedIndex = 0;

    engine::Sprite* backdrop =
        addScreenBackdrop(Res::background::s_my_weapons, Res::text::s_my_weapons, Res::effect::s_fire4_plist);
    buildDetailPanel(backdrop);

    for (int i = 0; i < kTileCount; ++i) {
        weaponTiles[i] = WeaponItem::create();
        if (!weaponTiles[i]) return false;
        weaponTiles[i]->setPosition(kTileCorners[i]);
        addChild(weaponTiles[i]);
    }

    buildMenu(backdrop);
    // buildMenu returns nothing and stops early when a button could not be created; this test
    // turns that into a failed init.
    return backButton && leftArrow && rightArrow && startBattleButton;
}

void WeaponsLayer::buildDetailPanel(engine::Node* backdrop) {
    engine::Sprite* panel = engine::Sprite::createOrEmpty(Res::ui::s_weapon_detail);
    panel->setPosition(400, 304);
    backdrop->addChild(panel);

    weaponPicture = engine::Sprite::createOrEmpty(Res::weapon::s_weapon_01);
    weaponPicture->setPosition(199, 115);
    panel->addChild(weaponPicture);

    // One row of the table below: which member receives the label, its box, its top left corner,
    // its text key and whether it starts out visible.
    struct Line {
        engine::RefPtr<engine::LabelTTF>* field;
        engine::Size box;
        Vec2 position;
        const char* text;
        bool visible;
    };
    const Line lines[] = {
        {&powerLabel, {255, 120}, {418, 200}, Res::str::s_labelPower, true},
        {&grenadeNumLabel, {240, 25}, {418, 117}, Res::str::s_labelGrenadeNum, false},
        {&bulletNumLabel, {240, 25}, {418, 166}, Res::str::s_labelBulletNum, true},
        {&bulletSpeedLabel, {240, 25}, {418, 132}, Res::str::s_labelBulletSpeed, true},
        {&recoilLabel, {240, 25}, {418, 98}, Res::str::s_labelRecoil, true},
    };
    for (const Line& line : lines) {
        engine::LabelTTF* label = engine::LabelTTF::create(Language::text(line.text), Res::font::s_default, kDetailFontSize, line.box,
                                                           engine::TextHAlignment::Left);
        label->setColor(Res::color::s_default);
        // Anchored at the top left, a label hangs down from its position: the bullet count at y =
        // 166 with height 25 reaches down to 141, above the speed line at 132.
        label->setAnchorPoint(Vec2(0, 1));
        label->setPosition(line.position);
        label->setVisible(line.visible);
        panel->addChild(label);
        *line.field = label;
    }
}

bool WeaponsLayer::onGameInput(engine::GameInput input) {
    // The arrows shift the row as a tap on them does (a hidden arrow is at the row's end).
    if (input == engine::GameInput::Left) return pressItem(leftArrow);
    if (input == engine::GameInput::Right) return pressItem(rightArrow);
    return BaseUILayer::onGameInput(input);
}

void WeaponsLayer::buildMenu(engine::Node* backdrop) {
    backButton = engine::MenuItemImage::create(Res::ui::s_back_01, Res::ui::s_back_02,
                                               [this](engine::Ref* sender) { onBackSelected(sender); });
    leftArrow = engine::MenuItemImage::create(Res::ui::s_left_01, Res::ui::s_left_02,
                                              [this](engine::Ref* sender) { onLeftSelected(sender); });
    rightArrow = engine::MenuItemImage::create(Res::ui::s_right_01, Res::ui::s_right_02,
                                               [this](engine::Ref* sender) { onRightSelected(sender); });
    startBattleButton = engine::MenuItemImage::create(Res::ui::s_start_battle_01, Res::ui::s_start_battle_02,
                                                      [this](engine::Ref* sender) { onStartBattleSelected(sender); });
    if (!backButton || !leftArrow || !rightArrow || !startBattleButton) return;

    backButton->setPosition(44, 453);
    leftArrow->setPosition(kLeftArrowRest);
    // The row starts at the first weapon, so there is nothing to the left yet.
    leftArrow->setVisible(false);
    leftArrow->runAction(nudgeForever(kLeftArrowRest, kLeftArrowOut));
    rightArrow->setPosition(kRightArrowRest);
    rightArrow->runAction(nudgeForever(kRightArrowRest, kRightArrowOut));
    startBattleButton->setPosition(702, 37);
    setEscapeItem(backButton);
    setPrimaryItem(startBattleButton);

    engine::Menu* menu =
        engine::Menu::create({backButton.get(), leftArrow.get(), rightArrow.get(), startBattleButton.get()});
    if (!menu) return;
    menu->setPosition(0, 0);
    backdrop->addChild(menu);
}

void WeaponsLayer::leftInScreen() {
    BaseUILayer::leftInScreen();
    refresh();
}

void WeaponsLayer::rightInScreen() {
    BaseUILayer::rightInScreen();
    refresh();
}

// The sign is tested before the cast, since a negative index would become a huge size_t. Callers
// treat null as "no weapon here".
Weapon* WeaponsLayer::weaponAt(int index) const { return index >= 0 ? weapons->at(size_t(index)) : nullptr; }

// With firstVisible = 1, weapon 4 is on tile 3, while weapon 0 gives -1 and so null.
WeaponItem* WeaponsLayer::tileOf(int index) const {
    const int tile = index - firstVisible;
    return tile >= 0 && tile < kTileCount ? weaponTiles[tile].get() : nullptr;
}

// Does nothing when the weapon is scrolled out of view, so the arrow handlers can call it without
// checking.
void WeaponsLayer::setHighlight(int index, bool on) {
    if (WeaponItem* tile = tileOf(index)) tile->setSelected(on);
}

// The old highlight goes first, while firstVisible still matches the tiles; the reread records may
// then move both indexes.
void WeaponsLayer::refresh() {
    setHighlight(selectedIndex, false);
    for (const auto& weapon : *weapons)
        if (weapon) weapon->read();
    updateEquipedItem();
}

void WeaponsLayer::updateEquipedItem() {
    int equipped = -1;
    for (int i = 0; i < weaponCount(); ++i) {
        if (weaponAt(i) && weaponAt(i)->isEquiped()) {
            equipped = i;
            break;
        }
    }
    // With nothing equipped, the first weapon is equipped and saved, so a non-empty list comes out
    // of here with an equipped weapon.
    if (equipped == -1) {
        equipped = 0;
        if (Weapon* first = weaponAt(0)) {
            first->setEquiped(true);
            first->save();
        }
    }
    selectedIndex = equipped;
    // Scrolls just far enough to show the equipped weapon: index 2 gives 0, and index 4 gives 1,
    // putting it on the last tile.
    firstVisible = equipped <= kTileCount - 1 ? 0 : equipped - (kTileCount - 1);
    for (int i = 0; i < kTileCount; ++i) weaponTiles[i]->setSelected(firstVisible + i == selectedIndex);
    showArrows();
    updateWeaponItems();
    updateWeaponDetail();
}

void WeaponsLayer::showArrows() {
    leftArrow->setVisible(firstVisible > 0);
    // With five weapons, firstVisible = 0 ends the row at index 3, short of 4, so the arrow shows;
    // at 1 the row ends at 4 and it hides.
    rightArrow->setVisible(firstVisible + (kTileCount - 1) < weaponCount() - 1);
}

void WeaponsLayer::updateWeaponItems() {
    for (int i = 0; i < kTileCount; ++i) {
        Weapon* weapon = weaponAt(firstVisible + i);
        // A tile without a weapon is hidden, which also takes it out of the hit test in
        // onTouchEnded.
        weaponTiles[i]->setVisible(weapon != nullptr);
        if (!weapon) continue;
        weaponTiles[i]->setEquiped(weapon->isEquiped());
        weaponTiles[i]->setWeaponImg(weapon->getImgSmall());
    }
}

// Captions are looked up anew on each call, which is why languageChanged needs nothing more than
// this.
void WeaponsLayer::updateWeaponDetail() {
    Weapon* weapon = weaponAt(selectedIndex);
    if (!weapon) return;
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(weapon->getImg()))
        weaponPicture->setTexture(texture);
    powerLabel->setString(captioned(Res::str::s_labelPower, weapon->getPower()));
    const bool grenade = weapon->getType() == Weapon::kGrenade;
    // The grenade count and the three gun lines exclude each other; the power line stays for both.
    grenadeNumLabel->setVisible(grenade);
    bulletNumLabel->setVisible(!grenade);
    bulletSpeedLabel->setVisible(!grenade);
    recoilLabel->setVisible(!grenade);
    if (grenade) {
        grenadeNumLabel->setString(
            counted(Res::str::s_labelGrenadeNum, weapon->getRemainNum(), Res::str::s_grenateNumUnit));
        return;
    }
    bulletNumLabel->setString(counted(Res::str::s_labelBulletNum, weapon->getBulletNum(), Res::str::s_bulletNumUnit));
    bulletSpeedLabel->setString(
        counted(Res::str::s_labelBulletSpeed, weapon->getBulletSpeed(), Res::str::s_bulletSpeedUnit));
    recoilLabel->setString(captioned(Res::str::s_labelRecoil, weapon->getRecoil()));
}

Weapon* WeaponsLayer::getEquipedWeapon() const {
    // The type test matters: a grenade marked as equipped in its record still does not count as a
    // gun.
    for (const auto& weapon : *weapons)
        if (weapon && weapon->isEquiped() && weapon->getType() != Weapon::kGrenade) return weapon.get();
    return nullptr;
}

bool WeaponsLayer::checkWeaponEquiped() {
    Weapon* selected = weaponAt(selectedIndex);
    if (!selected || selected->getType() != Weapon::kGrenade || getEquipedWeapon()) return true;
    AlertLayer::Builder().setPositiveButton(true).setMessage(Language::text(Res::str::s_no_weapon)).show(this);
    return false;
}

// Also decides whether onBackSelected demands an equipped gun, as that handler looks at the
// button's visibility.
void WeaponsLayer::setStartBattleVisible(bool visible) { startBattleButton->setVisible(visible); }

// --- touches: a tap selects the tile where the finger lifts, wherever it went down ---

void WeaponsLayer::onTouchBegan(engine::Touch* touch) {
    // One finger is followed at a time; others are ignored until it lifts or is cancelled.
    if (trackedTouches->empty()) trackedTouches->add(touch);
}

void WeaponsLayer::onTouchEnded(engine::Touch* touch) {
    engine::Touch* followed = trackedTouches->at(0);
    if (!followed || followed->getId() != touch->getId()) return;
    // Clearing the array drops its reference to the touch, whose location is still read below, so
    // this one holds it until the handler returns.
    engine::RefPtr<engine::Touch> keep(touch);
    trackedTouches->clear();

    int hit = -1;
    for (int i = 0; i < kTileCount; ++i) {
        if (weaponTiles[i]->isVisible() && MyApp::isPointInNode(touch->getLocation(), weaponTiles[i])) {
            hit = i;
            break;
        }
    }
    if (hit == -1) return;
    const int idx = firstVisible + hit;
    Weapon* weapon = weaponAt(idx);
    // Tapping the tile already selected makes no sound and writes no record.
    if (idx == selectedIndex || !weapon) return;

    MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    setHighlight(selectedIndex, false);
    selectedIndex = idx;
    weaponTiles[hit]->setSelected(true);
    // A gun takes the equipped mark at once; the grenade only shows its details.
    if (weapon->getType() != Weapon::kGrenade) {
        // The old gun must lose its mark before the new one gets it. Going from weapon 2 to weapon
        // 0 the other way round, getEquipedWeapon would find weapon 0 first and unequip the new
        // choice.
        if (Weapon* old = getEquipedWeapon()) {
            old->setEquiped(false);
            old->save();
        }
        weapon->setEquiped(true);
        weapon->save();
    }
    updateWeaponDetail();
    updateWeaponItems();
}

void WeaponsLayer::onTouchCancelled(engine::Touch* touch) {
    engine::Touch* followed = trackedTouches->at(0);
    if (followed && followed->getId() == touch->getId()) trackedTouches->clear();
}

// --- buttons ---

void WeaponsLayer::onLeftSelected(engine::Ref*) {
    if (firstVisible <= 0) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_weaponLeft, false);
    // The selection stays on the same weapon while the window moves: with weapon 2 selected and
    // firstVisible going from 1 to 0, the highlight passes from tile 1 to tile 2.
    setHighlight(selectedIndex, false);
    firstVisible -= 1;
    if (firstVisible <= 0) leftArrow->setVisible(false);
    rightArrow->setVisible(true);
    setHighlight(selectedIndex, true);
    updateWeaponItems();
    updateWeaponDetail();
}

void WeaponsLayer::onRightSelected(engine::Ref*) {
    const int last = weaponCount() - 1;
    // Covers short lists too: with no weapons last is -1, and the row does not move.
    if (firstVisible + (kTileCount - 1) >= last) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_weaponRight, false);
    setHighlight(selectedIndex, false);
    firstVisible += 1;
    if (firstVisible + (kTileCount - 1) >= last) rightArrow->setVisible(false);
    leftArrow->setVisible(true);
    setHighlight(selectedIndex, true);
    updateWeaponItems();
    updateWeaponDetail();
}

void WeaponsLayer::onStartBattleSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click, false);
    if (checkWeaponEquiped()) sendEvent(kStartBattle);
}

void WeaponsLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    // The gun check applies when a battle can be started from here; with the start button hidden,
    // Back leaves without it and without the message.
    if (startBattleButton->isVisible() && !checkWeaponEquiped()) return;
    sendEvent(kBack);
}

engine::ValueVector WeaponsLayer::touchableItems() const {
    engine::ValueVector items;
    menulisting::add(items, "back", backButton.get());
    menulisting::add(items, "left", leftArrow.get());
    menulisting::add(items, "right", rightArrow.get());
    menulisting::add(items, "start_battle", startBattleButton.get());
    // The names count tiles, not weapons: after one shift to the right, "card_1" is the tile
    // showing the second weapon.
    for (int i = 0; i < kTileCount; ++i) menulisting::add(items, "card_" + std::to_string(i + 1), weaponTiles[i].get());
    return items;
}

void WeaponsLayer::languageChanged() { updateWeaponDetail(); }
