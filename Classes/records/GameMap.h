#pragma once
// A map (chapter) of levels with its stored lock. Map 0 holds tasks 1..7, map 1 the one task 8, map 2
// nothing (a null task list). Stored key: "map_%d_locked" (bool: false for map 0, true above).

#include <string>

#include "engine/engine.h"
#include "records/Task.h"

class GameMap final : public engine::Ref {
public:
    enum Type : int { kNone = -1, kMap0 = 0, kMap1 = 1, kMap2 = 2 };
    static constexpr int kCount = 3;

    static GameMap* create();
    bool init() { return true; }
    // The three maps with type, pictures and task list set, then the lock read.
    static engine::RefArray<GameMap>* allGameMaps();
    // Null for -1; otherwise only the type set and the lock read.
    static GameMap* getGameMap(Type type);
    // The map's tasks, each read from storage; null for map types other than 0 and 1.
    static engine::RefArray<Task>* mapTasks(Type type);

    void read();
    void save();

    Type getType() const { return mapType; }
    void setType(Type t) { mapType = t; }
    const std::string& getMapImg() const { return mapImg; }
    void setMapImg(const std::string& s) { mapImg = s; }
    const std::string& getMapName() const { return mapName; }
    void setMapName(const std::string& s) { mapName = s; }
    bool isLocked() const { return locked; }
    void setLocked(bool on) { locked = on; }
    // May be null (map 2).
    engine::RefArray<Task>* getTasks() const { return tasks.get(); }
    // Empties and releases the old list, keeps the new one (null allowed); the same list again is kept
    // as it is.
    void setTasks(engine::RefArray<Task>* list);

    static std::string lockedKey(int type);

private:
    Type mapType = kNone;
    std::string mapImg;
    std::string mapName;
    bool locked = true;
    engine::RefPtr<engine::RefArray<Task>> tasks;
};
