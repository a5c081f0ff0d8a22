// Stored settings in "settings.plist". The write is durable: the new contents go to a fresh temporary
// file beside it (a unique name, created exclusively, so never through a link), which is synced and
// renamed over the old one, and the folder is synced; the previous good copy stays as
// "settings.plist.bak". A damaged file is moved aside, never overwritten; a file that cannot be read for
// any other reason (permission, I/O, not a regular file, too large) is left alone and the store runs
// without saving, so nothing the player had is replaced. One copy of the game owns the folder at a time
// through a lock on "settings.lock"; a second copy reads but never writes, and so does a copy that cannot
// make the lock file.

#include "engine/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "Internal.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.plist";
constexpr const char* kLockName = "settings.lock";
constexpr const char* kTempInfix = ".tmp-";
constexpr size_t kMaxLoggedBadValues = 5;

// 0 when the name exists (a link counts as itself), else the errno of lstat (ENOENT when missing).
int lookUp(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? 0 : errno;
}

bool exists(const std::string& path) { return lookUp(path) == 0; }

bool writeAll(int fd, const char* p, size_t left) {
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    return true;
}

void syncDir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `bytes` to a new file "<target>.tmp-XXXXXX" (created exclusively: a link or any other file
// already there is never written through), syncs it and renames it over `target`. errno is kept on
// failure.
bool replaceDurably(const std::string& target, const char* bytes, size_t size) {
    std::string tmp = target + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = err;
    }
    return ok;
}

// Renames `file` to the first free "<file>.damaged-N" without replacing anything; `aside` gets the name.
bool moveAside(const std::string& file, std::string& aside) {
    for (int n = 1; n < 100000; ++n) {
        aside = file + ".damaged-" + std::to_string(n);
        if (exists(aside)) continue;
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        return ::rename(file.c_str(), aside.c_str()) == 0;  // a file system without RENAME_NOREPLACE
    }
    return false;
}

const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::Null: return "empty value";
        case Value::Type::Bool: return "boolean";
        case Value::Type::Integer: return "integer";
        case Value::Type::Real: return "real";
        case Value::Type::String: return "string";
        case Value::Type::Data: return "data";
        case Value::Type::Array: return "array";
        case Value::Type::Dictionary: return "dictionary";
    }
    return "value";
}

// Why a stored value cannot be used ("" when it can): only booleans, integers that fit an int,
// finite reals that fit a float and short strings are settings.
std::string unusable(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool: return {};
        case Value::Type::Integer:
            if (v.asInt64() < INT_MIN || v.asInt64() > INT_MAX) return "integer " + v.asString() + " is out of range";
            return {};
        case Value::Type::Real:
            if (!std::isfinite(v.asDouble())) return "real " + v.asString() + " is not a finite number";
            if (std::fabs(v.asDouble()) > FLT_MAX) return "real " + v.asString() + " is out of range";
            return {};
        case Value::Type::String:
            if (v.asString().size() > UserDefault::kMaxStringBytes)
                return "a string of " + std::to_string(v.asString().size()) + " bytes is longer than " +
                       std::to_string(UserDefault::kMaxStringBytes);
            return {};
        default: return std::string("a ") + typeName(v.type()) + " is not a setting";
    }
}

}  // namespace

UserDefault& UserDefault::shared() {
    static auto* u = new UserDefault;
    return *u;
}

void UserDefault::setStorageDirectory(const std::string& dir) {
    waitForSaves();
    releaseLock();
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    notSaving_.clear();
    notSavingCause_ = SaveProblem::None;
    failedSaves_ = 0;
    takeLock();
    load();
}

std::string UserDefault::filePath() const {
    if (dir_.empty()) return {};
    return dir_ + "/" + kFileName;
}

void UserDefault::releaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

// The lock is held for as long as the folder is the store's. Without it (the lock file cannot be made:
// a full disk, a read-only or missing folder) the folder is not the store's, and nothing is written.
void UserDefault::takeLock() {
    if (dir_.empty()) return;
    const std::string lock = dir_ + "/" + kLockName;
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        if (errno == ELOOP)
            stopSaving(lock + " is a link, not a lock file", SaveProblem::Unwritable);
        else
            stopSaving("the lock file " + lock + " cannot be made: " + std::strerror(errno), SaveProblem::Unwritable);
        return;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        releaseLock();
        stopSaving("another copy of the game is using " + dir_, SaveProblem::InUse);
    }
}

// `why` names the file or folder concerned.
void UserDefault::stopSaving(const std::string& why, SaveProblem cause) {
    if (notSaving_.empty()) {
        notSaving_ = why;
        notSavingCause_ = cause;
    }
    log("settings: %s; the game runs without saving its settings", why.c_str());
}

UserDefault::SaveProblem UserDefault::saveProblem() const {
    if (notSavingCause_ != SaveProblem::None) return notSavingCause_;
    return failedSaves_ > 0 ? SaveProblem::Unwritable : SaveProblem::None;
}

bool UserDefault::parseSettings(const std::vector<uint8_t>& bytes, const std::string& path, ValueMap& out) {
    std::string why;
    Value v = detail::parsePlist(bytes.data(), bytes.size(), why);
    if (v.type() != Value::Type::Dictionary) return false;
    out.clear();
    size_t bad = 0;
    for (const auto& [k, e] : v.asDict()) {
        const std::string reason = unusable(e);
        if (reason.empty()) {
            out.emplace_hint(out.end(), k, e);
            continue;
        }
        if (++bad <= kMaxLoggedBadValues)
            log("%s: \"%s\": %s; the default is used", path.c_str(), k.c_str(), reason.c_str());
    }
    if (bad > kMaxLoggedBadValues)
        log("%s: %zu more values could not be used; their defaults are used", path.c_str(), bad - kMaxLoggedBadValues);
    return true;
}

// How reading one file went.
enum class UserDefault::Read { Ok, Missing, Damaged, Refused };

UserDefault::Read UserDefault::readSettings(const std::string& path, ValueMap& out) {
    std::vector<uint8_t> bytes;
    int err = 0;
    if (!detail::readRegularFile(path, kMaxFileBytes, bytes, &err, false)) {
        if (err == ENOENT) return Read::Missing;
        const bool notAFile = err == EINVAL || err == ELOOP || err == EFBIG;
        stopSaving(path + (notAFile ? " is " : " cannot be read: ") + detail::readErrorText(err, kMaxFileBytes) +
                       (notAFile ? "; it is left where it is" : "; it is left as it is"),
                   SaveProblem::Unreadable);
        return Read::Refused;
    }
    return parseSettings(bytes, path, out) ? Read::Ok : Read::Damaged;
}

void UserDefault::load() {
    values_.clear();
    dirty_ = false;
    if (dir_.empty()) return;
    const std::string path = filePath(), bak = path + ".bak";
    const int found = lookUp(path);
    if (found != 0 && found != ENOENT) {
        stopSaving("the save folder " + dir_ + " cannot be read: " + std::string(std::strerror(found)),
                   SaveProblem::Unreadable);
        return;
    }
    if (saving()) removeStaleTemporaries();
    const Read main = found == ENOENT ? Read::Missing : readSettings(path, values_);
    if (main == Read::Ok) return;
    if (main == Read::Refused) {
        values_.clear();
        return;
    }
    std::string aside;
    bool moved = false;
    // A damaged file is kept for inspection under a name not yet taken (a copy that does not own the
    // folder leaves it to the one that does).
    if (main == Read::Damaged && saving()) moved = moveAside(path, aside);
    values_.clear();
    const Read backup = readSettings(bak, values_);
    if (backup != Read::Ok) values_.clear();
    std::string backupAside;
    bool backupMoved = false;
    if (backup == Read::Damaged && saving()) backupMoved = moveAside(bak, backupAside);
    if (main == Read::Damaged) {
        log("%s: damaged; %s %s; using %s", path.c_str(),
            !saving() ? "left for the copy that owns the folder, not"
            : moved   ? "moved to"
                      : "could not be moved to",
            aside.c_str(), backup == Read::Ok ? "the backup settings.plist.bak" : "the defaults");
    } else if (backup == Read::Ok) {
        log("%s: missing; using the backup settings.plist.bak", path.c_str());
    }
    if (backup == Read::Damaged) {
        // Moved aside too: the next flushes would otherwise write over it.
        log("%s: damaged; %s %s; using the defaults", bak.c_str(),
            !saving()     ? "left for the copy that owns the folder, not"
            : backupMoved ? "moved to"
                          : "could not be moved to",
            backupAside.c_str());
    }
    // The main file is written again from what is in use at the next flush.
    dirty_ = backup == Read::Ok && saving();
}

// Temporary files of a save that was cut short (the program was killed) are removed.
void UserDefault::removeStaleTemporaries() {
    DIR* d = ::opendir(dir_.c_str());
    if (!d) return;
    const std::string prefixes[] = {std::string(kFileName) + kTempInfix, std::string(kFileName) + ".bak" + kTempInfix};
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        for (const std::string& p : prefixes)
            if (name.compare(0, p.size(), p) == 0) ::unlink((dir_ + "/" + name).c_str());
    }
    ::closedir(d);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A real stored under an integer's key must fit an int.
    if (it->second.type() == Value::Type::Real && !(std::fabs(it->second.asDouble()) < 2147483648.0)) {
        log("%s: \"%s\": real %s is out of range for a whole number; the default is used", filePath().c_str(),
            key.c_str(), it->second.asString().c_str());
        return defaultValue;
    }
    return it->second.asInt();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asFloat();
}

void UserDefault::setBoolForKey(const std::string& key, bool v) {
    Value nv(v);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == nv) return;
    values_[key] = nv;
    dirty_ = true;
}

void UserDefault::setIntegerForKey(const std::string& key, int v) {
    Value nv(v);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == nv) return;
    values_[key] = nv;
    dirty_ = true;
}

void UserDefault::setFloatForKey(const std::string& key, float v) {
    if (!std::isfinite(v)) {
        log("%s: \"%s\": %f is not a finite number; not stored", filePath().c_str(), key.c_str(), double(v));
        return;
    }
    Value nv(v);
    auto it = values_.find(key);
    // A real read back from the file is the shortest decimal of the float it was, so compare as floats.
    if (it != values_.end() &&
        (it->second == nv || (it->second.type() == Value::Type::Real && float(it->second.asDouble()) == v)))
        return;
    values_[key] = nv;
    dirty_ = true;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type() != Value::Type::String) return defaultValue;
    return it->second.asString();
}

void UserDefault::setStringForKey(const std::string& key, const std::string& v) {
    if (v.size() > kMaxStringBytes) {
        log("%s: \"%s\": a string of %zu bytes is too long; not stored", filePath().c_str(), key.c_str(), v.size());
        return;
    }
    Value nv(v);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == nv) return;
    values_[key] = nv;
    dirty_ = true;
}

bool UserDefault::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool UserDefault::failSave(const char* what, const std::string& file) {
    log("%s: %s (%s); the settings were not saved", file.c_str(), what, std::strerror(errno));
    ++failedSaves_;
    return false;
}

bool UserDefault::snapshot(std::string& xml) {
    xml = plist::toXml(Value(values_));
    if (xml.size() <= kMaxFileBytes) return true;
    errno = EFBIG;
    return failSave("the settings would be larger than 1 MiB", filePath());
}

// The file being replaced was read or written whole: it becomes the backup, through a hard link under
// a fresh name (or a copy where the folder cannot hold links) renamed over the old backup. Touches
// nothing of the store's, so it may run on another thread.
UserDefault::Written UserDefault::write(const std::string& path, const std::string& dir, const std::string& xml) {
    Written w;
    const std::string bak = path + ".bak";
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string link = bak + kTempInfix + "link" + std::to_string(::getpid() % 100);
        ::unlink(link.c_str());
        bool kept = ::link(path.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), bak.c_str()) == 0;
        if (!kept) {
            ::unlink(link.c_str());
            std::vector<uint8_t> bytes;
            kept = detail::readRegularFile(path, kMaxFileBytes, bytes, nullptr, false) &&
                   replaceDurably(bak, reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        if (!kept) w.note = bak + ": could not keep a backup (" + std::strerror(errno) + ")";
    }
    if (!replaceDurably(path, xml.data(), xml.size())) {
        w.failed = "writing the settings failed";
        w.error = errno;
        return w;
    }
    syncDir(dir);
    return w;
}

bool UserDefault::settle(const Written& w, const std::string& path) {
    if (!w.note.empty()) log("%s", w.note.c_str());
    if (!w.failed) return true;
    dirty_ = true;  // the changes are still to be saved
    errno = w.error;
    return failSave(w.failed, path);
}

bool UserDefault::flush() {
    waitForSaves();
    if (!dirty_) return true;
    if (dir_.empty()) return true;  // in memory only until a folder is set
    if (!saving()) return false;    // said once at start; the changes stay pending
    std::string xml;
    if (!snapshot(xml)) return false;
    if (!settle(write(filePath(), dir_, xml), filePath())) return false;
    dirty_ = false;
    return true;
}

// One thread for the rounds flushInBackground() gives: it writes the newest round waiting, one at a
// time, and keeps what each write came to for the main thread to settle.
struct UserDefault::Writer {
    struct Round {
        std::string path, dir, xml;
    };
    std::mutex m;
    std::condition_variable cv;
    std::optional<Round> next;
    bool busy = false;
    std::vector<std::pair<Written, std::string>> done;  // with the file's path
    pid_t pid = ::getpid();                             // a forked child has the store but not the thread

    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            cv.wait(lock, [this] { return next.has_value(); });
            Round r = std::move(*next);
            next.reset();
            busy = true;
            lock.unlock();
            Written w = write(r.path, r.dir, r.xml);
            lock.lock();
            done.emplace_back(std::move(w), r.path);
            busy = false;
            cv.notify_all();
        }
    }
};

void UserDefault::flushInBackground() {
    if (!dirty_ || dir_.empty() || !saving()) return;
    std::string xml;
    if (!snapshot(xml)) return;
    dirty_ = false;
    if (!writer_ || writer_->pid != ::getpid()) {
        writer_ = std::make_shared<Writer>();
        // The store lives as long as the process; so does its writer (a round cut by the end of the
        // process leaves the old file, as a kill would).
        std::thread([w = writer_] { w->run(); }).detach();
    }
    std::lock_guard<std::mutex> lock(writer_->m);
    writer_->next = Writer::Round{filePath(), dir_, std::move(xml)};
    writer_->cv.notify_all();
}

void UserDefault::waitForSaves() {
    if (writer_ && writer_->pid != ::getpid()) writer_.reset();  // the parent's, with no thread here
    if (!writer_) return;
    std::vector<std::pair<Written, std::string>> done;
    {
        std::unique_lock<std::mutex> lock(writer_->m);
        writer_->cv.wait(lock, [this] { return !writer_->next && !writer_->busy; });
        done.swap(writer_->done);
    }
    for (const auto& [w, path] : done) settle(w, path);
}

void UserDefault::clearInMemory() {
    values_.clear();
    dirty_ = false;
}

}  // namespace engine
