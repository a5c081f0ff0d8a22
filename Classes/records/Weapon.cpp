/*
 * Builds weapon entries from a constant table, and loads or writes the two settings stored for a
 * type: its remaining count and its equip flag. The factories set the type first and then call
 * read(), because both settings keys are made from the type. Equipping finds the flagged type,
 * clears and saves it, then flags and saves the new one. No entry is cached here, so two entries
 * of one type share state only through the settings store.
 */
#include "records/Weapon.h"

#include <cstdio>

#include "app/Res.h"
#include "records/LevelRecord.h"

namespace {

struct CatalogueEntry {
    const char* name;
    const char* power;
    int bulletNum;
    int bulletSpeed;  // rounds per minute
    const char* recoil;
    const char* img;
    const char* imgSmall;
};

// In type order 0..4. The grenade has no recoil.
constexpr CatalogueEntry kCatalogue[Weapon::kCount] = {
    {Res::str::s_weaponDesertEagle, Res::str::s_powerNormal, 7, 60, Res::str::s_recoilSmall, Res::weapon::s_weapon_01,
     Res::weapon::s_weapon_01_small},
    {Res::str::s_weaponAK47, Res::str::s_powerMedium, 30, 180, Res::str::s_recoilNormal, Res::weapon::s_weapon_02,
     Res::weapon::s_weapon_02_small},
    {Res::str::s_weaponAWM, Res::str::s_powerHuge, 10, 42, Res::str::s_recoilLarge, Res::weapon::s_weapon_03,
     Res::weapon::s_weapon_03_small},
    {Res::str::s_weaponGatlingGun, Res::str::s_powerAll, 99, 180, Res::str::s_recoilNormal, Res::weapon::s_weapon_04,
     Res::weapon::s_weapon_04_small},
    {Res::str::s_weaponGrenage, Res::str::s_powerGrenade, 1, 0, "", Res::weapon::s_weapon_05,
     Res::weapon::s_weapon_05_small},
};

// Puts the type number into a key pattern: type 4 with "weapon_%d_remain" gives "weapon_4_remain".
// Changing a pattern would leave the values saved under the old keys unread.
std::string keyFor(const char* pattern, int type) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, type);
    return key;
}

}  // namespace

std::string Weapon::remainKey(int type) { return keyFor("weapon_%d_remain", type); }
std::string Weapon::equipKey(int type) { return keyFor("weapon_%d_equip", type); }

Weapon* Weapon::create() { return engine::createWith<Weapon>(); }

engine::RefArray<Weapon>* Weapon::allWeapons() {
    auto* list = engine::RefArray<Weapon>::createWithCapacity(kCount);
    for (int t = 0; t < kCount; ++t) {
        const CatalogueEntry& e = kCatalogue[t];
        Weapon* w = create();
        w->setType(static_cast<Type>(t));
        w->setName(e.name);
        w->setPower(e.power);
        w->setBulletNum(e.bulletNum);
        w->setBulletSpeed(e.bulletSpeed);
        w->setRecoil(e.recoil);
        w->setImg(e.img);
        w->setImgSmall(e.imgSmall);
        w->read();
        list->add(w);
    }
    return list;
}

Weapon* Weapon::getWeapon(Type type) {
    Weapon* w = create();
    w->setType(type);
    w->read();
    return w;
}

Weapon* Weapon::getGrenade() {
    const CatalogueEntry& e = kCatalogue[kGrenade];
    Weapon* w = create();
    w->setType(kGrenade);
    w->setPower(e.power);
    w->setBulletNum(e.bulletNum);
    w->setBulletSpeed(e.bulletSpeed);
    w->setImg(e.img);
    w->setImgSmall(e.imgSmall);
    w->read();
    return w;
}

// Searches upwards from type 0, so if several flags are stored the lowest type is returned.
int Weapon::getEquipedWeapon() {
    const auto& store = engine::UserDefault::shared();
    for (int t = 0; t < kCount; ++t)
        if (store.getBoolForKey(equipKey(t), false)) return t;
    return kNone;
}

void Weapon::setEquipedWeapon(Type type) {
    int old = getEquipedWeapon();
    // The old flag is saved as off before the new one is saved as on. In the other order, choosing
    // the type that is already equipped would leave it off.
    if (old != kNone) {
        Weapon* previous = getWeapon(static_cast<Type>(old));
        previous->setEquiped(false);
        previous->save();
    }
    Weapon* chosen = getWeapon(type);
    chosen->setEquiped(true);
    chosen->save();
}

void Weapon::read() {
    const auto& store = engine::UserDefault::shared();
    remainNum = readStoredCount(remainKey(weaponType));
    equiped = store.getBoolForKey(equipKey(weaponType), false);
}

// Writes both values as this entry holds them, so an entry read earlier puts back its old count
// and flag over anything stored since.
void Weapon::store() const {
    auto& store = engine::UserDefault::shared();
    store.setIntegerForKey(remainKey(weaponType), remainNum);
    store.setBoolForKey(equipKey(weaponType), equiped);
}

void Weapon::save() {
    store();
    engine::UserDefault::shared().flush();
}

void Weapon::saveInBackground() {
    store();
    engine::UserDefault::shared().flushInBackground();
}
