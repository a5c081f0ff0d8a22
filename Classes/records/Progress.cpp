#include "records/Progress.h"

#include "engine/engine.h"

namespace progress {

namespace {
// The prefixes of the keys Task, GameMap and Weapon write, and the air-strike count.
constexpr const char* kPrefixes[] = {"task_", "map_", "weapon_"};
constexpr const char* kAirStrikes = "hongza";
}  // namespace

bool isProgressKey(const std::string& key) {
    if (key == kAirStrikes) return true;
    for (const char* prefix : kPrefixes)
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

void clearStored() {
    engine::UserDefault& store = engine::UserDefault::shared();
    for (const auto& [key, value] : store.allValues())
        if (isProgressKey(key)) store.removeKey(key);
    store.flush();
}

}  // namespace progress
