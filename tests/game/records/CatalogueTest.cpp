// Weapons, maps and tasks: defaults of a new installation and what survives a save and a re-read.

#include <set>
#include <string>

#include "GameFixture.h"
#include "app/Res.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "records/Weapon.h"

namespace {

using CatalogueTest = GameFixture;

// What the catalogue's table does, without restating it: five entries in type order, each naming
// pictures that are in the data folder; the guns with a name, a magazine, a rate of fire and a recoil
// of their own; the grenade entry as getGrenade() builds it, without a name or a recoil.
TEST_F(CatalogueTest, EveryEntryNamesItsPicturesAndTheGrenadeIsTheOddOneOut) {
    engine::RefArray<Weapon>* all = Weapon::allWeapons();
    ASSERT_EQ(all->count(), size_t(Weapon::kCount));
    std::set<std::string> names, pictures;
    for (int t = 0; t < Weapon::kCount; ++t) {
        SCOPED_TRACE(t);
        Weapon* w = all->at(t);
        EXPECT_EQ(w->getType(), t);
        EXPECT_NE(engine::TextureCache::shared().addImage(w->getImg()), nullptr) << w->getImg();
        EXPECT_NE(engine::TextureCache::shared().addImage(w->getImgSmall()), nullptr) << w->getImgSmall();
        pictures.insert(w->getImg());
        pictures.insert(w->getImgSmall());
        EXPECT_FALSE(w->getPower().empty());
        EXPECT_FALSE(w->isEquiped());
        EXPECT_EQ(w->getRemainNum(), 0);
        if (t == Weapon::kGrenade) continue;
        EXPECT_FALSE(w->getName().empty());
        names.insert(w->getName());
        EXPECT_GT(w->getBulletNum(), 1);
        EXPECT_GT(w->getBulletSpeed(), 0);
        EXPECT_FALSE(w->getRecoil().empty());
    }
    EXPECT_EQ(names.size(), 4u) << "every gun has a name of its own";
    EXPECT_EQ(pictures.size(), 10u) << "every entry has pictures of its own";

    Weapon* entry = all->at(Weapon::kGrenade);
    Weapon* grenade = Weapon::getGrenade();
    EXPECT_EQ(grenade->getType(), Weapon::kGrenade);
    EXPECT_EQ(grenade->getName(), "");
    EXPECT_EQ(grenade->getRecoil(), "");
    EXPECT_EQ(entry->getRecoil(), "");
    EXPECT_EQ(grenade->getPower(), entry->getPower());
    EXPECT_EQ(grenade->getBulletNum(), entry->getBulletNum());
    EXPECT_EQ(grenade->getBulletSpeed(), 0);
    EXPECT_EQ(grenade->getImg(), entry->getImg());
    EXPECT_EQ(grenade->getImgSmall(), entry->getImgSmall());

    EXPECT_EQ(Weapon::create()->getType(), Weapon::kNone);
    EXPECT_EQ(Weapon::getWeapon(Weapon::kAWM)->getName(), "");
}

TEST_F(CatalogueTest, EquippingMovesTheOneFlag) {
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
    EXPECT_EQ(Weapon::getEquipedWeapon(), 0);
    Weapon::setEquipedWeapon(Weapon::kGatlingGun);
    EXPECT_FALSE(Weapon::getWeapon(Weapon::kDesertEagle)->isEquiped());
    EXPECT_TRUE(Weapon::getWeapon(Weapon::kAWM)->isEquiped());
    EXPECT_TRUE(Weapon::getWeapon(Weapon::kGatlingGun)->isEquiped());
}

TEST_F(CatalogueTest, RemainingCountNeedsASave) {
    Weapon* grenade = Weapon::getGrenade();
    grenade->diffRemainNum(5);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 0);
    grenade->save();
    grenade->diffRemainNum(-1);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 5);
    reload();
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 5);
}

TEST_F(CatalogueTest, NewInstallationLocks) {
    engine::RefArray<GameMap>* maps = GameMap::allGameMaps();
    ASSERT_EQ(maps->count(), 3u);
    const char* images[] = {"ui/map_img_01.png", "ui/map_img_02.png", "ui/map_img_03.png"};
    const char* names[] = {"text/map_01.png", "text/map_02.png", "text/map_03.png"};
    const size_t taskCounts[] = {7, 1, 0};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        GameMap* map = maps->at(m);
        EXPECT_EQ(map->getType(), m);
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
    EXPECT_EQ(GameMap::getGameMap(GameMap::kNone), nullptr);
    EXPECT_EQ(GameMap::mapTasks(GameMap::kMap2), nullptr);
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
    task->setHeadshotNum(12);
    task->setHeadshotRate(0.25f);
    task->setKillNum(48);
    task->save();
    reload();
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
    EXPECT_EQ(second->getTasks(), nullptr);  // only the type and the lock
    second->setLocked(false);
    second->save();
    reload();
    EXPECT_FALSE(GameMap::allGameMaps()->at(1)->isLocked());

    // Replacing the list empties and lets go of the old one; setting the same list keeps it whole.
    GameMap* map = GameMap::create();
    engine::RefPtr<engine::RefArray<Task>> list = GameMap::mapTasks(GameMap::kMap0);
    map->setTasks(list);
    map->setTasks(list);
    EXPECT_EQ(list->count(), 7u);
    EXPECT_EQ(list->getReferenceCount(), 3u);  // the pool, this test, the map
    map->setTasks(nullptr);
    EXPECT_EQ(list->getReferenceCount(), 2u);
    EXPECT_EQ(list->count(), 0u);
}

}  // namespace
