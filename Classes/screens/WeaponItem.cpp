/*
 * Draws one weapon tile as a background sprite with two children, the weapon's small picture and
 * the equipped flag. Selection swaps the background's texture, while the flag is shown or hidden
 * independently of it, so a tile can be selected without being equipped.
 */
#include "screens/WeaponItem.h"

#include "app/Res.h"

using engine::Vec2;

namespace {

const char* const kNormalBg = Res::ui::s_weapon_bg_normal;
const char* const kSelectedBg = Res::ui::s_weapon_bg_selected;
const char* const kDefaultSmall = Res::weapon::s_weapon_01_small;
const char* const kFlag = Res::ui::s_flag_equiped;

}  // namespace

WeaponItem* WeaponItem::create() { return engine::createWith<WeaponItem>(); }

bool WeaponItem::init() {
    if (!Sprite::init()) return false;
    // A missing tile picture leaves an empty tile of size 0 (it cannot be hit) rather than no tile.
    showBackground(kNormalBg);
    setAnchorPoint(Vec2(0, 0));

    smallImage = engine::Sprite::createOrEmpty(kDefaultSmall);
    smallImage->setPosition(79, 52);
    addChild(smallImage);
    weaponImg = kDefaultSmall;

    equippedFlag = engine::Sprite::createOrEmpty(kFlag);
    equippedFlag->setPosition(110, 74);
    addChild(equippedFlag);
    return true;
}

void WeaponItem::showBackground(const char* path) {
    // When the texture cannot be loaded, the tile keeps the background it already had.
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(path)) setTexture(texture);
}

void WeaponItem::setSelected(bool on) {
    selected = on;
    showBackground(on ? kSelectedBg : kNormalBg);
}

void WeaponItem::setEquiped(bool equiped) { equippedFlag->setVisible(equiped); }

void WeaponItem::setWeaponImg(const std::string& path) {
    // The path is kept even when it is empty or fails to load, so getWeaponImg can differ from the
    // picture on show.
    weaponImg = path;
    if (path.empty()) return;
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(path)) smallImage->setTexture(texture);
}
