// The weapons screen: what entering selects and equips, tile taps, the grenade tile, the arrows, and
// when back and start battle are allowed.

#include "ScreenFixture.h"
#include "app/Res.h"
#include "records/Weapon.h"
#include "screens/AlertLayer.h"
#include "screens/WeaponsLayer.h"

using engine::Vec2;

namespace {

constexpr const char* kClick = "sound/button.mp3";
// Screen points of the buttons, with y counted upwards. Taps go to these fixed places, so moving a
// button in the layout means changing its point here.
const Vec2 kBack{44, 453};
const Vec2 kLeftArrow{35, 130};
const Vec2 kRightArrow{765, 130};
const Vec2 kStartBattle{702, 37};

// Works in the node's own coordinates, where (0, 0) is its lower left corner, and lets the
// conversion add the positions of its parents. Taps on tiles therefore follow the layout without
// fixed numbers.
Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

class WeaponsLayerTest : public ScreenTest {
protected:
    // Stores the equip flags of the given types, then builds the screen and brings it in.
    WeaponsLayer* enter(std::initializer_list<int> equipped = {}, bool startBattle = false) {
        // The flags must be stored before the screen comes in, because that is when it chooses its
        // selection from them.
        for (int type : equipped) store().setBoolForKey(Weapon::equipKey(type), true);
        WeaponsLayer* screen = show(WeaponsLayer::create(), BaseUILayer::kWeaponsTag);
        screen->setStartBattleVisible(startBattle);
        screen->leftInScreen();
        step();
        clearSounds();
        return screen;
    }
    // `tile` is a place in the visible row, not a weapon type. The weapon behind it is
    // getFirstVisible() + tile, so tile 3 is weapon 3 at first and weapon 4 once the row has
    // shifted by one.
    void tapTile(WeaponsLayer* screen, int tile) { tap(centreOf(screen->getWeaponTile(tile))); }
    // The highlighted tile, checked against the tile pictures: the selected background on it, the
    // normal one on every other tile.
    int highlightedTile(WeaponsLayer* screen) const {
        // Uses EXPECT and not ASSERT because a fatal assertion can't be used in a function that
        // returns a value. The result is -1 when the selected weapon is out of view.
        engine::Texture2D* normal = engine::TextureCache::shared().addImage("ui/weapon_bg_normal.png");
        engine::Texture2D* selected = engine::TextureCache::shared().addImage("ui/weapon_bg_selected.png");
        EXPECT_NE(normal, nullptr);
        EXPECT_NE(selected, nullptr);
        int found = -1;
        for (int i = 0; i < WeaponsLayer::kTileCount; ++i) {
            WeaponItem* tile = screen->getWeaponTile(i);
            EXPECT_EQ(tile->getTexture(), tile->isSelected() ? selected : normal) << "tile " << i;
            if (tile->isSelected()) {
                EXPECT_EQ(found, -1) << "two tiles highlighted";
                found = i;
            }
        }
        return found;
    }
    // The detail panel's large picture is weapon `type`'s.
    static void expectPictureOf(WeaponsLayer* screen, int type) {
        const std::string& path = screen->getWeapons()->at(size_t(type))->getImg();
        engine::Texture2D* picture = engine::TextureCache::shared().addImage(path);
        // Keeps a picture that failed to load from matching a sprite without a texture.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(screen->getWeaponPicture()->getTexture(), picture) << "weapon " << type;
    }
    // Gives the tile that shows the equipped mark, or -1 if none does. This is separate from the
    // highlight: a grenade can be highlighted while a gun keeps the mark. If several tiles showed
    // it, the last would be returned.
    int flaggedTile(WeaponsLayer* screen) const {
        int found = -1;
        for (int i = 0; i < WeaponsLayer::kTileCount; ++i)
            if (screen->getWeaponTile(i)->isEquipedShown()) found = i;
        return found;
    }
};

// `selected` and `equippedAfter` are weapon types, while `highlighted` is a tile, so it equals
// selected - firstVisible. For the grenade that is 4 - 1 = 3.
struct EntryCase {
    std::vector<int> storedEquipped;
    int selected;
    int firstVisible;
    int highlighted;
    bool leftArrow;
    bool rightArrow;
    int equippedAfter;  // Weapon::getEquipedWeapon() once the screen is in
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << "stored equipped {";
    for (int type : c.storedEquipped) *os << " " << type;
    *os << " }";
}

class WeaponsEntryTest : public WeaponsLayerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(WeaponsEntryTest, EnteringSelectsTheEquippedWeaponInView) {
    const EntryCase& c = GetParam();
    // Stored here and not through enter(), which takes an initializer_list and can't be given a
    // vector.
    for (int type : c.storedEquipped) store().setBoolForKey(Weapon::equipKey(type), true);
    WeaponsLayer* screen = enter();
    EXPECT_EQ(screen->getSelectedIndex(), c.selected);
    EXPECT_EQ(screen->getFirstVisible(), c.firstVisible);
    EXPECT_EQ(highlightedTile(screen), c.highlighted);
    EXPECT_EQ(screen->getLeftArrow()->isVisible(), c.leftArrow);
    EXPECT_EQ(screen->getRightArrow()->isVisible(), c.rightArrow);
    EXPECT_EQ(Weapon::getEquipedWeapon(), c.equippedAfter);
}

// Five weapons share four tiles, so the row can start only at 0 or 1 and exactly one arrow is
// visible in each case. Weapons 0 to 3 fit in the first view; only weapon 4 needs the shift.
INSTANTIATE_TEST_SUITE_P(
    StoredFlags, WeaponsEntryTest,
    ::testing::Values(EntryCase{{}, 0, 0, 0, false, true, 0},       // nothing equipped: the Desert Eagle
                      EntryCase{{1}, 1, 0, 1, false, true, 1},      // AK47
                      EntryCase{{3}, 3, 0, 3, false, true, 3},      // Gatling gun, last of the first view
                      EntryCase{{4}, 4, 1, 3, true, false, 4},      // a stored grenade flag shifts the row
                      EntryCase{{0, 2}, 0, 0, 0, false, true, 0}),  // two flags: the first counts
    [](const ::testing::TestParamInfo<EntryCase>& info) {
        // Builds the test's name from the stored types: {0, 2} becomes "Stored02". Names must be
        // unique within the suite and may hold only letters, digits and underscores.
        std::string name = "Stored";
        for (int type : info.param.storedEquipped) name += std::to_string(type);
        return info.param.storedEquipped.empty() ? std::string("NoneStored") : name;
    });

TEST_F(WeaponsLayerTest, NothingEquippedEquipsTheDesertEagleAndSavesIt) {
    WeaponsLayer* screen = enter();
    // The key is written out and not taken from equipKey(), so a change of the key format, which
    // would orphan flags already saved, fails here.
    EXPECT_TRUE(store().getBoolForKey("weapon_0_equip"));
    EXPECT_FALSE(store().isDirty()) << "the equip flag is flushed";
    EXPECT_EQ(flaggedTile(screen), 0);
    EXPECT_EQ(screen->getPowerLabel()->getString(), "威力： 一般");
    EXPECT_EQ(screen->getBulletNumLabel()->getString(), "装弹数： 7发");
    EXPECT_EQ(screen->getBulletSpeedLabel()->getString(), "射速： 60发/分");
    EXPECT_EQ(screen->getRecoilLabel()->getString(), "后座力： 小");
    EXPECT_FALSE(screen->getGrenadeNumLabel()->isVisible());
}

// `tile` also serves as the expected weapon type, which holds because a screen entered with
// nothing equipped starts its row at weapon 0.
struct TileTapCase {
    int tile;
    size_t clicks;
    int equipped;
    const char* magazine;
};

void PrintTo(const TileTapCase& c, std::ostream* os) { *os << "tile " << c.tile; }

class WeaponsTileTapTest : public WeaponsLayerTest, public ::testing::WithParamInterface<TileTapCase> {};

TEST_P(WeaponsTileTapTest, TappingAGunSelectsAndEquipsItOnce) {
    const TileTapCase& c = GetParam();
    WeaponsLayer* screen = enter();
    tapTile(screen, c.tile);
    EXPECT_EQ(soundCount(kClick), c.clicks);
    // Together with the count above this shows that the click is the only effect played. For tile
    // 0, already selected on entering, there is none at all.
    EXPECT_EQ(effectCount(), c.clicks);
    EXPECT_EQ(screen->getSelectedIndex(), c.tile);
    EXPECT_EQ(highlightedTile(screen), c.tile);
    EXPECT_EQ(flaggedTile(screen), c.equipped);
    EXPECT_EQ(Weapon::getEquipedWeapon(), c.equipped);
    // Exactly one flag may be set afterwards. Equipping a gun has to clear the flag of the one
    // before, since on the next entry the first flag found would win.
    for (int type = 0; type < Weapon::kCount; ++type)
        EXPECT_EQ(store().getBoolForKey(Weapon::equipKey(type)), type == c.equipped) << "type " << type;
    EXPECT_EQ(screen->getBulletNumLabel()->getString(), c.magazine);
    expectPictureOf(screen, c.tile);
    EXPECT_TRUE(listener.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Tiles, WeaponsTileTapTest,
                         ::testing::Values(TileTapCase{0, 0, 0, "装弹数： 7发"},  // the selected tile: nothing
                                           TileTapCase{1, 1, 1, "装弹数： 30发"}, TileTapCase{2, 1, 2, "装弹数： 10发"},
                                           TileTapCase{3, 1, 3, "装弹数： 99发"}),
                         [](const ::testing::TestParamInfo<TileTapCase>& info) {
                             return "Tile" + std::to_string(info.param.tile);
                         });

TEST_F(WeaponsLayerTest, GrenadeTileShowsTheStockAndLeavesTheEquippedGun) {
    store().setIntegerForKey(Weapon::remainKey(Weapon::kGrenade), 7);
    WeaponsLayer* screen = enter({Weapon::kAWM});
    // The first view ends at weapon 3, so the grenade can be tapped only after the row has
    // shifted. The arrow's own click is cleared before the tile is tapped.
    tap(kRightArrow);
    ASSERT_EQ(screen->getFirstVisible(), 1);
    clearSounds();

    tapTile(screen, 3);
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_EQ(screen->getSelectedIndex(), Weapon::kGrenade);
    EXPECT_EQ(highlightedTile(screen), 3);
    expectPictureOf(screen, Weapon::kGrenade);
    EXPECT_TRUE(screen->getGrenadeNumLabel()->isVisible());
    EXPECT_EQ(screen->getGrenadeNumLabel()->getString(), "剩余数： 7个");
    // Magazine, rate of fire and recoil apply to guns only. The grenade hides their labels and
    // shows its stock instead, and the power label carries its description.
    EXPECT_FALSE(screen->getBulletNumLabel()->isVisible());
    EXPECT_FALSE(screen->getBulletSpeedLabel()->isVisible());
    EXPECT_FALSE(screen->getRecoilLabel()->isVisible());
    EXPECT_EQ(screen->getPowerLabel()->getString(), "威力： 范围内杀伤性武器，添加特\n殊催化剂，生化人的克星。");
    EXPECT_EQ(Weapon::getEquipedWeapon(), Weapon::kAWM);
    // Selecting the grenade is not equipping it: no flag is stored for it, and the AWM stays the
    // weapon for battle.
    EXPECT_FALSE(store().getBoolForKey(Weapon::equipKey(Weapon::kGrenade)));
    // The AWM is shown by tile 1 now (the row starts at weapon 1) and keeps its flag.
    EXPECT_EQ(flaggedTile(screen), 1);
}

TEST_F(WeaponsLayerTest, ArrowsShiftTheRowWithoutChangingTheSelection) {
    WeaponsLayer* screen = enter();
    tap(kRightArrow);
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_EQ(screen->getFirstVisible(), 1);
    EXPECT_EQ(highlightedTile(screen), -1) << "the Desert Eagle is out of view";
    EXPECT_EQ(screen->getSelectedIndex(), 0);
    // The detail panel follows the selection and not the view, so it still describes the weapon
    // that was scrolled away.
    EXPECT_EQ(screen->getPowerLabel()->getString(), "威力： 一般");
    EXPECT_TRUE(screen->getLeftArrow()->isVisible());
    EXPECT_FALSE(screen->getRightArrow()->isVisible());
    // Picture files count from 01, so weapon 4 on the last tile uses file 05.
    EXPECT_EQ(screen->getWeaponTile(3)->getWeaponImg(), "weapon/weapon_05_small.png");

    clearSounds();
    // The arrow is hidden by now, so its handler is called directly. It must keep the limit
    // itself: no shift past the end and no click either.
    screen->onRightSelected(nullptr);  // at the end of the row
    EXPECT_EQ(effectCount(), 0u);
    EXPECT_EQ(screen->getFirstVisible(), 1);

    tap(kLeftArrow);
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_EQ(screen->getFirstVisible(), 0);
    EXPECT_EQ(highlightedTile(screen), 0);
    EXPECT_FALSE(screen->getLeftArrow()->isVisible());
    EXPECT_TRUE(screen->getRightArrow()->isVisible());
    clearSounds();
    screen->onLeftSelected(nullptr);  // at the start of the row
    EXPECT_EQ(effectCount(), 0u);
}

TEST_F(WeaponsLayerTest, ReenteringWithTheSelectionOutOfViewShowsTheEquippedGun) {
    WeaponsLayer* screen = enter({Weapon::kAK47});
    tap(kRightArrow);
    tapTile(screen, 3);  // the grenade
    screen->leftOutSceen();
    screen->leftInScreen();
    EXPECT_EQ(screen->getSelectedIndex(), Weapon::kAK47);
    // The AK47 would also have been in view in the shifted row, on tile 0. Finding it on tile 1
    // shows that coming in puts the row back to its start.
    EXPECT_EQ(screen->getFirstVisible(), 0);
    EXPECT_EQ(highlightedTile(screen), 1);
    // Looking at the grenade had hidden this label, so the return to a gun has to bring it back.
    EXPECT_TRUE(screen->getBulletNumLabel()->isVisible());
}

TEST_F(WeaponsLayerTest, TheTileWhereTheTouchEndsIsChosenAndASecondFingerIsIgnored) {
    WeaponsLayer* screen = enter();
    touchBegin(centreOf(screen->getWeaponTile(1)), 1);
    touchBegin(centreOf(screen->getWeaponTile(3)), 2);
    touchEnd(centreOf(screen->getWeaponTile(3)), 2);
    EXPECT_EQ(screen->getSelectedIndex(), 0) << "the second finger is not followed";
    // Finger 1 landed on tile 1 but lifts over tile 2, and the lift decides. Nothing is selected
    // while the finger is down.
    touchEnd(centreOf(screen->getWeaponTile(2)), 1);
    EXPECT_EQ(screen->getSelectedIndex(), 2);
    EXPECT_EQ(Weapon::getEquipedWeapon(), Weapon::kAWM);

    touchBegin(centreOf(screen->getWeaponTile(1)), 3);
    // After the cancel a finger with a new id must be accepted. If the cancelled id were still
    // held, finger 4 would be ignored like finger 2 above.
    touchCancel(centreOf(screen->getWeaponTile(1)), 3);
    touchBegin(centreOf(screen->getWeaponTile(1)), 4);
    touchEnd(centreOf(screen->getWeaponTile(1)), 4);
    EXPECT_EQ(screen->getSelectedIndex(), 1) << "a cancelled touch is no longer followed";
}

TEST_F(WeaponsLayerTest, StartBattleAndBackReportWhenAGunIsEquipped) {
    enter({Weapon::kGatlingGun}, true);
    tap(kStartBattle);
    tap(kBack);
    // Must stop the test on a wrong count, because the lines below index into the events.
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[0].type, BaseUILayer::kWeaponsTag);
    EXPECT_EQ(listener.events[0].code, WeaponsLayer::kStartBattle);
    EXPECT_EQ(listener.events[1].code, WeaponsLayer::kBack);
    EXPECT_EQ(listener.events[1].data, nullptr);
    // The two buttons sound different: start battle clicks, while back plays its own effect.
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_EQ(soundCount("sound/back.mp3"), 1u);
}

// A refused button shows the alert and reports nothing, so `alert` goes with 0 events and an
// accepted button with 1.
struct NoGunCase {
    bool startBattleVisible;
    engine::Vec2 button;
    bool alert;
    size_t events;
};

void PrintTo(const NoGunCase& c, std::ostream* os) {
    *os << (c.startBattleVisible ? "start battle shown" : "start battle hidden") << ", button at " << c.button.x << ","
        << c.button.y;
}

class WeaponsNoGunTest : public WeaponsLayerTest, public ::testing::WithParamInterface<NoGunCase> {};

// Only a stored grenade flag can leave the grenade selected with no gun equipped.
TEST_P(WeaponsNoGunTest, GrenadeSelectedWithoutAGun) {
    const NoGunCase& c = GetParam();
    WeaponsLayer* screen = enter({Weapon::kGrenade}, c.startBattleVisible);
    // Confirms the starting point: the stored flag kept the grenade selected, and no gun was
    // equipped in its place.
    ASSERT_EQ(screen->getSelectedIndex(), Weapon::kGrenade);
    tap(c.button);
    AlertLayer* alert = alertOn(screen);
    EXPECT_EQ(alert != nullptr, c.alert);
    // A plain if and not an ASSERT, because in one of the cases the missing alert is the right
    // result.
    if (alert) {
        EXPECT_EQ(alert->getMessageLabel()->getString(), "还没有装备武器!");
    }
    EXPECT_EQ(listener.events.size(), c.events);
}

// Back is refused only while start battle is shown. With that button hidden the same tap leaves
// the screen without a gun and is reported.
INSTANTIATE_TEST_SUITE_P(Buttons, WeaponsNoGunTest,
                         ::testing::Values(NoGunCase{true, kStartBattle, true, 0}, NoGunCase{true, kBack, true, 0},
                                           NoGunCase{false, kBack, false, 1}),
                         [](const ::testing::TestParamInfo<NoGunCase>& info) {
                             // The names go by position, so a case that is added or moved needs
                             // its name changed here as well.
                             return std::string(info.index == 0   ? "StartBattle"
                                                : info.index == 1 ? "BackOnTheWayIn"
                                                                  : "BackFromStart");
                         });

TEST_F(WeaponsLayerTest, WithoutAListenerButtonsOnlyPlayTheirSounds) {
    // A gun is equipped and start battle is shown, so both buttons pass the weapon check and get
    // as far as reporting.
    WeaponsLayer* screen = enter({Weapon::kAK47}, true);
    // Detaches the fixture's recorder. The buttons must cope with having nobody to report to, and
    // their sounds must not depend on a listener.
    screen->setEventListener(nullptr);
    tap(kStartBattle);
    tap(kBack);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(soundCount(kClick), 1u);
    EXPECT_EQ(soundCount("sound/back.mp3"), 1u);
}

}  // namespace
