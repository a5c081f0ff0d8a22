#pragma once
// Stored settings: a typed key-value store (bool, int, float, string) kept in one XML property list,
// "settings.plist", in the storage folder. A player or a test can read and edit it.
//
// Durability: flush() writes a fresh temporary file beside it (a unique name, never through a link),
// syncs it, renames it over the old file and syncs the folder, keeping the previous good copy as
// "settings.plist.bak". A flush with nothing changed writes nothing.
//
// On load (every case logs one line naming the file):
// - a damaged file (not a property list, nested or shaped beyond the readers' bounds) is moved aside
//   (renamed "settings.plist.damaged-N", never overwritten) and the backup or the defaults are used; a
//   damaged backup is moved aside the same way;
// - a file that is not a regular file of at most 1 MiB (a link, a FIFO, a device, a folder), or that
//   cannot be read (permission, I/O), is left as it is; the store runs on the defaults and does not save;
// - a value that is not a boolean, an integer that fits an int, a finite real that fits a float or a
//   string of at most kMaxStringBytes bytes is left out (its default is used).
// One copy of the game owns a folder: the store holds a lock on "settings.lock" in it while the folder is
// set. A second copy logs that the folder is in use, reads the settings and never writes; so does a copy
// that cannot make the lock file (a full disk, a read-only folder).
// Reading a key stored with another type converts it (an int read as float, a bool as int...).

#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // A string (<string> in the file); the default when the key holds no string.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    // Longer strings are not stored (logged).
    void setStringForKey(const std::string& key, const std::string& v);
    static constexpr size_t kMaxStringBytes = 256;
    bool hasKey(const std::string& key) const;
    // Writes pending changes durably; returns false when the write failed (logged and counted) or when
    // the store does not save (said at load), keeping them pending.
    bool flush();
    // The same durable write on a thread of its own, so a frame of the game does not wait for the disk:
    // the values are taken now and the file on disk is the old or the new round whatever happens, as
    // with flush(). One write at a time: the next flush(), flushInBackground(), setStorageDirectory()
    // or waitForSaves() waits for it first. A failed write is logged and counted there, and its changes
    // are pending again.
    void flushInBackground();
    // Waits for the write flushInBackground() started (nothing when none is going).
    void waitForSaves();
    // False when the store runs without saving; notSavingReason() says why.
    bool saving() const { return notSaving_.empty(); }
    const std::string& notSavingReason() const { return notSaving_; }
    // Saves that failed since the folder was set (a full disk, an unwritable folder).
    unsigned failedSaves() const { return failedSaves_; }
    // Why this run's settings are not kept, in the terms a player is told: another copy owns the folder;
    // the settings file could not be read (and is left as it is); the folder cannot be written (the lock
    // file could not be made, or a save failed: a full disk, a read-only folder). None while all is well.
    enum class SaveProblem { None, InUse, Unreadable, Unwritable };
    SaveProblem saveProblem() const;
    // Settings files larger than this are not read, and never written.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;
    bool isDirty() const { return dirty_; }
    // Every stored key and value.
    ValueMap allValues() const { return values_; }
    // Forgets everything in memory (not on disk): for tests.
    void clearInMemory();

private:
    enum class Read;
    void load();
    Read readSettings(const std::string& path, ValueMap& out);
    bool parseSettings(const std::vector<uint8_t>& bytes, const std::string& path, ValueMap& out);
    void removeStaleTemporaries();
    void takeLock();
    void releaseLock();
    void stopSaving(const std::string& why, SaveProblem cause);
    bool failSave(const char* what, const std::string& file);
    struct Written {
        const char* failed = nullptr;  // what failed, or null when the file was written
        int error = 0;                 // errno of that failure
        std::string note;              // a line to log (a backup that could not be kept)
    };
    // Takes the values to write; false (logged and counted) when they would make too large a file.
    bool snapshot(std::string& xml);
    static Written write(const std::string& path, const std::string& dir, const std::string& xml);
    bool settle(const Written& w, const std::string& path);
    struct Writer;                    // the thread flushInBackground() hands its rounds to
    std::shared_ptr<Writer> writer_;  // started on first use
    std::string dir_;
    ValueMap values_;
    bool dirty_ = false;
    std::string notSaving_;  // empty while the store saves
    SaveProblem notSavingCause_ = SaveProblem::None;
    int lockFd_ = -1;
    unsigned failedSaves_ = 0;
};

}  // namespace engine
