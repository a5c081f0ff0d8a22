#pragma once
// One tile of the weapons row: the tile picture (normal or selected), the weapon's small picture and
// the equipped flag. Placed by its lower-left corner; a touch inside the tile picture's box hits it.

#include <string>

#include "engine/engine.h"

class WeaponItem final : public engine::Sprite {
public:
    static WeaponItem* create();
    bool init() override;

    // The tile picture becomes the selected or the normal background.
    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    void setEquiped(bool equiped);
    bool isEquipedShown() const { return equippedFlag->isVisible(); }
    void setWeaponImg(const std::string& path);
    const std::string& getWeaponImg() const { return weaponImg; }

private:
    void showBackground(const char* path);

    engine::RefPtr<engine::Sprite> smallImage;
    engine::RefPtr<engine::Sprite> equippedFlag;
    std::string weaponImg;
    bool selected = false;
};
