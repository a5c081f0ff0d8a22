#pragma once
// One entry of the fixed catalogue of five weapons (four guns and the grenade), with its stored state:
// whether it is the equipped gun, and a remaining count (the grenade stock for the grenade).
// Entries are cheap values: every caller builds fresh ones; stored settings are the only lasting state.
// Stored keys: "weapon_%d_remain" (int, default 0), "weapon_%d_equip" (bool, default false).

#include <string>

#include "engine/engine.h"

class Weapon final : public engine::Ref {
public:
    enum Type : int { kNone = -1, kDesertEagle = 0, kAK47 = 1, kAWM = 2, kGatlingGun = 3, kGrenade = 4 };
    static constexpr int kCount = 5;

    // An empty entry: type -1, numbers 0, texts empty, not equipped.
    static Weapon* create();
    bool init() { return true; }

    // The five catalogue entries in type order, each with its stored state read.
    static engine::RefArray<Weapon>* allWeapons();
    // Only the type set and its stored state read (no texts).
    static Weapon* getWeapon(Type type);
    // Type 4 with the grenade's power text, bullet number 1, speed 0 and pictures (no name), state read.
    static Weapon* getGrenade();
    // The first type 0..4 whose stored equip flag is set, or -1.
    static int getEquipedWeapon();
    // Makes `type` the equipped one: clears the flag of the first equipped type (if any), sets this one.
    static void setEquipedWeapon(Type type);

    // Loads remainNum and equiped of this entry's type (a negative stored count reads as 0); save()
    // writes both and flushes the store.
    void read();
    void save();
    // The same, written on the store's own thread so a battle frame does not wait for the disk.
    void saveInBackground();

    int getRemainNum() const { return remainNum; }
    // Adds d to the count; not saved by itself.
    void diffRemainNum(int d) { remainNum += d; }

    void setEquiped(bool on) { equiped = on; }
    bool isEquiped() const { return equiped; }

    Type getType() const { return weaponType; }
    void setType(Type t) { weaponType = t; }
    const std::string& getName() const { return name; }
    void setName(const std::string& s) { name = s; }
    const std::string& getPower() const { return power; }
    void setPower(const std::string& s) { power = s; }
    int getBulletNum() const { return bulletNum; }
    void setBulletNum(int n) { bulletNum = n; }
    // Rounds per minute.
    int getBulletSpeed() const { return bulletSpeed; }
    void setBulletSpeed(int n) { bulletSpeed = n; }
    const std::string& getRecoil() const { return recoil; }
    void setRecoil(const std::string& s) { recoil = s; }
    const std::string& getImg() const { return img; }
    void setImg(const std::string& s) { img = s; }
    const std::string& getImgSmall() const { return imgSmall; }
    void setImgSmall(const std::string& s) { imgSmall = s; }

    // The stored-settings keys of a type.
    static std::string remainKey(int type);
    static std::string equipKey(int type);

private:
    void store() const;  // into the settings, not yet written
    Type weaponType = kNone;
    std::string power;
    int remainNum = 0;
    int bulletNum = 0;
    int bulletSpeed = 0;
    std::string recoil;
    std::string img;
    std::string imgSmall;
    std::string name;
    bool equiped = false;
};
