#pragma once
// The weapons screen: a row of four tiles over the five weapons (the row shifts by one with the
// arrows), the selected weapon's detail panel, a back button and, on the way into a level, a
// start-battle button. Tapping a gun's tile selects and equips it at once; tapping the grenade's tile
// only shows its details and the grenades left. At most one gun is equipped; the grenade never is.
// Back reports kBack and start battle kStartBattle, each when allowed.

#include "engine/engine.h"
#include "records/Weapon.h"
#include "screens/BaseUILayer.h"
#include "screens/WeaponItem.h"

class WeaponsLayer final : public BaseUILayer {
public:
    // The language changed: the detail captions in the new one.
    void languageChanged() override;
    static WeaponsLayer* create();
    bool init() override;

    enum Code { kBack = 0, kStartBattle = 1 };
    static constexpr int kTileCount = 4;

    // Both re-read the stored weapon states and put the equipped gun in view, selected.
    void leftInScreen() override;
    // "back", "left", "right", "start_battle" and the cards "card_1" to "card_4" from the left.
    engine::ValueVector touchableItems() const override;
    void rightInScreen() override;
    void refresh();
    void updateEquipedItem();
    void updateWeaponItems();
    void updateWeaponDetail();
    // The first equipped weapon that is not the grenade, or null.
    Weapon* getEquipedWeapon() const;
    // False (after showing the no-weapon message) when the grenade is selected and no gun is equipped.
    bool checkWeaponEquiped();
    void setStartBattleVisible(bool visible);

    // Left and Right press the arrows; Primary the start button, Escape the back button.
    bool onGameInput(engine::GameInput input) override;
    void onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void onBackSelected(engine::Ref* sender);
    void onLeftSelected(engine::Ref* sender);
    void onRightSelected(engine::Ref* sender);
    void onStartBattleSelected(engine::Ref* sender);

    engine::RefArray<Weapon>* getWeapons() const { return weapons; }
    int getFirstVisible() const { return firstVisible; }
    int getSelectedIndex() const { return selectedIndex; }
    WeaponItem* getWeaponTile(int i) const { return i >= 0 && i < kTileCount ? weaponTiles[i].get() : nullptr; }
    engine::MenuItem* getLeftArrow() const { return leftArrow; }
    engine::MenuItem* getRightArrow() const { return rightArrow; }
    engine::MenuItem* getStartBattleButton() const { return startBattleButton; }
    engine::Sprite* getWeaponPicture() const { return weaponPicture; }
    engine::LabelTTF* getPowerLabel() const { return powerLabel; }
    engine::LabelTTF* getGrenadeNumLabel() const { return grenadeNumLabel; }
    engine::LabelTTF* getBulletNumLabel() const { return bulletNumLabel; }
    engine::LabelTTF* getBulletSpeedLabel() const { return bulletSpeedLabel; }
    engine::LabelTTF* getRecoilLabel() const { return recoilLabel; }

private:
    Weapon* weaponAt(int index) const;
    int weaponCount() const { return int(weapons->count()); }
    // The tile showing weapons[index], or null when it is out of view.
    WeaponItem* tileOf(int index) const;
    void setHighlight(int index, bool on);
    void showArrows();
    void buildDetailPanel(engine::Node* backdrop);
    void buildMenu(engine::Node* backdrop);

    engine::RefPtr<engine::RefArray<Weapon>> weapons;
    engine::RefPtr<engine::RefArray<engine::Touch>> trackedTouches;
    int firstVisible = 0;
    int selectedIndex = 0;
    engine::RefPtr<WeaponItem> weaponTiles[kTileCount];
    engine::RefPtr<engine::MenuItem> backButton;
    engine::RefPtr<engine::MenuItem> leftArrow;
    engine::RefPtr<engine::MenuItem> rightArrow;
    engine::RefPtr<engine::MenuItem> startBattleButton;
    engine::RefPtr<engine::Sprite> weaponPicture;
    engine::RefPtr<engine::LabelTTF> powerLabel;
    engine::RefPtr<engine::LabelTTF> grenadeNumLabel;
    engine::RefPtr<engine::LabelTTF> bulletNumLabel;
    engine::RefPtr<engine::LabelTTF> bulletSpeedLabel;
    engine::RefPtr<engine::LabelTTF> recoilLabel;
};
