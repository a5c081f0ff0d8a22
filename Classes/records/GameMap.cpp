/*
 * Builds maps with their task lists and keeps each map's lock in the settings store. allGameMaps
 * gives complete maps, getGameMap one with only its type and lock. read and save derive the key
 * from the type, so setType has to come before them.
 */
#include "records/GameMap.h"

#include <cstdio>

#include "app/Res.h"

namespace {
constexpr const char* kImages[GameMap::kCount] = {Res::ui::s_map_img_01, Res::ui::s_map_img_02, Res::ui::s_map_img_03};
constexpr const char* kNames[GameMap::kCount] = {Res::text::s_map_01, Res::text::s_map_02, Res::text::s_map_03};
}  // namespace

std::string GameMap::lockedKey(int type) {
    char key[64];
    std::snprintf(key, sizeof key, "map_%d_locked", type);
    return key;
}

GameMap* GameMap::create() { return engine::createWith<GameMap>(); }

engine::RefArray<GameMap>* GameMap::allGameMaps() {
    auto* list = engine::RefArray<GameMap>::createWithCapacity(kCount);
    for (int t = 0; t < kCount; ++t) {
        GameMap* map = create();
        map->setType(static_cast<Type>(t));
        map->setMapImg(kImages[t]);
        map->setMapName(kNames[t]);
        map->setTasks(mapTasks(static_cast<Type>(t)));
        map->read();
        list->add(map);
    }
    return list;
}

GameMap* GameMap::getGameMap(Type type) {
    if (type == kNone) return nullptr;
    GameMap* map = create();
    map->setType(type);
    map->read();
    return map;
}

engine::RefArray<Task>* GameMap::mapTasks(Type type) {
    int first = 0, last = -1;
    if (type == kMap0) {
        first = Task::kTask1;
        last = Task::kTask7;
    } else if (type == kMap1) {
        first = last = Task::kTask8;
    } else {
        return nullptr;
    }
    // Both ends count: map 0 gives 7 - 1 + 1 = 7 tasks, map 1 gives one.
    auto* list = engine::RefArray<Task>::createWithCapacity(size_t(last - first + 1));
    for (int t = first; t <= last; ++t) list->add(Task::getTask(t));
    return list;
}

void GameMap::setTasks(engine::RefArray<Task>* list) {
    // The same list has to be caught here, or clear() would empty the very list being set.
    // Clearing also empties the old list for anyone else who still holds it.
    if (list == tasks.get()) return;
    if (tasks) tasks->clear();
    tasks = list;
}

void GameMap::read() { locked = engine::UserDefault::shared().getBoolForKey(lockedKey(mapType), mapType != kMap0); }

void GameMap::save() {
    auto& store = engine::UserDefault::shared();
    store.setBoolForKey(lockedKey(mapType), locked);
    store.flush();
}
