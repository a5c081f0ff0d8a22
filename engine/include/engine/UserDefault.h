#pragma once
// Stored settings: a typed key-value store (bool, int, float) kept in one XML property list,
// "settings.plist", in the storage folder. A player or a test can read and edit it.
//
// Durability: flush() writes a temporary file beside it, syncs it, renames it over the old file and
// syncs the folder, keeping the previous good copy as "settings.plist.bak". A flush with nothing changed
// writes nothing. On load, a damaged file is moved aside (renamed "settings.plist.damaged-N", never
// overwritten), the backup or the defaults are used, and a log line says so.
// Reading a key stored with another type converts it (an int read as float, a bool as int...).

#include <map>
#include <string>

#include "engine/Value.h"

namespace engine {

class UserDefault final {
public:
    static UserDefault& shared();
    // Sets the folder and (re)loads from it, dropping unsaved changes. Until this is called the store is
    // in memory only.
    void setStorageDirectory(const std::string& dir);
    const std::string& getStorageDirectory() const { return dir_; }
    std::string filePath() const;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    bool hasKey(const std::string& key) const;
    // Writes pending changes durably; returns false (and logs) when the write failed, keeping them pending.
    bool flush();
    bool isDirty() const { return dirty_; }
    // Every stored key and value.
    ValueMap allValues() const { return values_; }
    // Forgets everything in memory (not on disk): for tests.
    void clearInMemory();

private:
    void load();
    std::string dir_;
    ValueMap values_;
    bool dirty_ = false;
};

}  // namespace engine
