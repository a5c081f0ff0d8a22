// Weapons, maps and tasks: defaults of a new installation and what survives a save and a re-read.

#include "ShellFixture.h"
#include "app/Res.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "records/Weapon.h"

namespace {

using CatalogueTest = ShellFixture;

// Reloads the store from disk, as the next run of the program would.
void reload(const std::string& dir) { engine::UserDefault::shared().setStorageDirectory(dir); }

// A weapon's type is also its index in the list, so one loop counter serves for the type, the row
// and the position. The check covers a new save folder, where no weapon is equipped and the
// remaining counts are 0.
TEST_F(CatalogueTest, WeaponTableMatchesTheCatalogue) {
    struct Row {
        const char* name;
        const char* power;
        int bulletNum, bulletSpeed;
        const char* recoil;
        const char* img;
        const char* small;
    };
    const Row rows[] = {
        {"沙漠之鹰", "一般", 7, 60, "小", "weapon/weapon_01.jpg", "weapon/weapon_01_small.png"},
        {"AK47", "中等", 30, 180, "中", "weapon/weapon_02.jpg", "weapon/weapon_02_small.png"},
        {"AWM", "巨大", 10, 42, "大", "weapon/weapon_03.jpg", "weapon/weapon_03_small.png"},
        {"加特林机枪", "无坚不摧", 99, 180, "中", "weapon/weapon_04.jpg", "weapon/weapon_04_small.png"},
        {"手雷", "范围内杀伤性武器，添加特\n殊催化剂，生化人的克星。", 1, 0, "", "weapon/weapon_05.jpg",
         "weapon/weapon_05_small.png"},
    };
    engine::RefArray<Weapon>* all = Weapon::allWeapons();
    ASSERT_EQ(all->count(), 5u);
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        Weapon* w = all->at(t);
        EXPECT_EQ(w->getType(), t);
        EXPECT_EQ(w->getName(), rows[t].name);
        EXPECT_EQ(w->getPower(), rows[t].power);
        EXPECT_EQ(w->getBulletNum(), rows[t].bulletNum);
        EXPECT_EQ(w->getBulletSpeed(), rows[t].bulletSpeed);
        EXPECT_EQ(w->getRecoil(), rows[t].recoil);
        EXPECT_EQ(w->getImg(), rows[t].img);
        EXPECT_EQ(w->getImgSmall(), rows[t].small);
        EXPECT_FALSE(w->isEquiped());
        EXPECT_EQ(w->getRemainNum(), 0);
    }
    // A single weapon fetched by type is not a full catalogue entry: its name stays empty. The
    // grenade getter does fill in power, bullet count and small picture, so code that shows names
    // has to go through allWeapons().
    Weapon* grenade = Weapon::getGrenade();
    EXPECT_EQ(grenade->getType(), Weapon::kGrenade);
    EXPECT_EQ(grenade->getName(), "");
    EXPECT_EQ(grenade->getPower(), rows[4].power);
    EXPECT_EQ(grenade->getBulletNum(), 1);
    EXPECT_EQ(grenade->getImgSmall(), rows[4].small);
    Weapon* empty = Weapon::create();
    EXPECT_EQ(empty->getType(), Weapon::kNone);
    EXPECT_EQ(Weapon::getWeapon(Weapon::kAWM)->getName(), "");
}

TEST_F(CatalogueTest, EquippingMovesTheOneFlag) {
    // -1 means that nothing is equipped; otherwise the result is the weapon's type, as in 1 for
    // the AK47 and 3 for the Gatling gun.
    EXPECT_EQ(Weapon::getEquipedWeapon(), -1);
    Weapon::setEquipedWeapon(Weapon::kAK47);
    EXPECT_EQ(Weapon::getEquipedWeapon(), 1);
    Weapon::setEquipedWeapon(Weapon::kGatlingGun);
    EXPECT_FALSE(Weapon::getWeapon(Weapon::kAK47)->isEquiped());
    EXPECT_EQ(Weapon::getEquipedWeapon(), 3);

    // Two flags stored: the first wins, and only it is cleared.
    engine::UserDefault::shared().clearInMemory();
    store("weapon_0_equip", true);
    store("weapon_2_equip", true);
    // The lookup goes up from type 0 and stops at the first flag, so 0 hides the flag on 2.
    EXPECT_EQ(Weapon::getEquipedWeapon(), 0);
    // Equipping clears the flag the lookup finds and sets the new one. From flags 0 and 2 it
    // clears 0 and sets 3, which leaves 2 and 3 both set. The rule of one flag therefore holds
    // only if the store did not start with two.
    Weapon::setEquipedWeapon(Weapon::kGatlingGun);
    EXPECT_FALSE(Weapon::getWeapon(Weapon::kDesertEagle)->isEquiped());
    EXPECT_TRUE(Weapon::getWeapon(Weapon::kAWM)->isEquiped());
    EXPECT_TRUE(Weapon::getWeapon(Weapon::kGatlingGun)->isEquiped());
}

TEST_F(CatalogueTest, RemainingCountNeedsASave) {
    Weapon* grenade = Weapon::getGrenade();
    // Changes this object alone. Each getGrenade() reads the store again, so it still sees 0 until
    // save().
    grenade->diffRemainNum(5);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 0);
    grenade->save();
    // Brings the object to 4 without a save; the store keeps 5, and so does the re-read from disk
    // below.
    grenade->diffRemainNum(-1);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 5);
    reload(saveDir);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 5);
}

TEST_F(CatalogueTest, NewInstallationLocks) {
    engine::RefArray<GameMap>* maps = GameMap::allGameMaps();
    ASSERT_EQ(maps->count(), 3u);
    const char* images[] = {"ui/map_img_01.png", "ui/map_img_02.png", "ui/map_img_03.png"};
    const char* names[] = {"text/map_01.png", "text/map_02.png", "text/map_03.png"};
    // Seven tasks on the first map and one on the second make up tasks 1 to 8. A map without tasks
    // gives a null list, not an empty one, so callers have to test for null before counting.
    const size_t taskCounts[] = {7, 1, 0};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        GameMap* map = maps->at(m);
        EXPECT_EQ(map->getType(), m);
        // Only the first map starts open, and below only task 1. Maps count from 0 and tasks from
        // 1, hence the different conditions.
        EXPECT_EQ(map->isLocked(), m > 0);
        EXPECT_EQ(map->getMapImg(), images[m]);
        EXPECT_EQ(map->getMapName(), names[m]);
        if (taskCounts[m] == 0)
            EXPECT_EQ(map->getTasks(), nullptr);
        else
            ASSERT_EQ(map->getTasks()->count(), taskCounts[m]);
    }
    EXPECT_EQ(maps->at(1)->getTasks()->at(0)->getType(), Task::kTask8);
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(t);
        Task* task = Task::getTask(t);
        EXPECT_EQ(task->isLocked(), t != 1);
        EXPECT_EQ(task->getScore(), 0);
        EXPECT_EQ(task->getMedal(), 0);
        EXPECT_EQ(task->getHeadshotNum(), 0);
        EXPECT_EQ(task->getKillNum(), 0);
        EXPECT_EQ(task->getHeadshotRate(), 0.f);
    }
    // An unknown map gives null, unlike Task::create() below, which gives a blank, locked task of
    // type kNone.
    EXPECT_EQ(GameMap::getGameMap(GameMap::kNone), nullptr);
    EXPECT_EQ(GameMap::mapTasks(GameMap::kMap2), nullptr);
    // Task 8 has no picture, and an empty string says so.
    EXPECT_EQ(Task::getTask(8)->getImg(), "");
    EXPECT_EQ(Task::getTask(3)->getImg(), "task/task_03.jpg");
    Task* blank = Task::create();
    EXPECT_EQ(blank->getType(), Task::kNone);
    EXPECT_TRUE(blank->isLocked());
}

TEST_F(CatalogueTest, TaskRecordRoundTrip) {
    Task* task = Task::getTask(2);
    task->setScore(800);
    task->setMedal(2);
    task->setLocked(false);
    // 12 headshots in 48 kills give the rate of 0.25, but the rate is a field of its own: it is
    // set and stored separately and must be kept in step by the caller.
    task->setHeadshotNum(12);
    task->setHeadshotRate(0.25f);
    task->setKillNum(48);
    task->save();
    reload(saveDir);
    Task* again = Task::getTask(2);
    EXPECT_EQ(again->getScore(), 800);
    EXPECT_EQ(again->getMedal(), 2);
    EXPECT_FALSE(again->isLocked());
    EXPECT_EQ(again->getHeadshotNum(), 12);
    EXPECT_FLOAT_EQ(again->getHeadshotRate(), 0.25f);  // stored as a float, not truncated
    EXPECT_EQ(again->getKillNum(), 48);
    // The other tasks are untouched.
    EXPECT_EQ(Task::getTask(3)->getScore(), 0);
}

TEST_F(CatalogueTest, MapLockRoundTripAndTaskList) {
    GameMap* second = GameMap::getGameMap(GameMap::kMap1);
    EXPECT_TRUE(second->isLocked());
    // getGameMap() is enough to change and save a lock, but the task list has to come from
    // allGameMaps() or mapTasks().
    EXPECT_EQ(second->getTasks(), nullptr);  // only the type and the lock
    second->setLocked(false);
    second->save();
    reload(saveDir);
    EXPECT_FALSE(GameMap::allGameMaps()->at(1)->isLocked());

    // Replacing the list empties and lets go of the old one; setting the same list keeps it whole.
    GameMap* map = GameMap::create();
    // Held by a reference of the test's own, so the list can still be examined after the map lets
    // it go.
    engine::RefPtr<engine::RefArray<Task>> list = GameMap::mapTasks(GameMap::kMap0);
    map->setTasks(list);
    map->setTasks(list);
    EXPECT_EQ(list->count(), 7u);
    EXPECT_EQ(list->getReferenceCount(), 3u);  // the pool, this test, the map
    map->setTasks(nullptr);
    EXPECT_EQ(list->getReferenceCount(), 2u);
    // The map empties the list itself, not just its own reference, so other holders see it empty
    // too. A list given to a map should not be shared with code that still needs its tasks.
    EXPECT_EQ(list->count(), 0u);
}

}  // namespace
