// Stored settings in "settings.plist". The write is durable: the new contents go to a temporary file
// beside it, which is synced and renamed over the old one, and the folder is synced; the previous good
// copy stays as "settings.plist.bak". A file that cannot be read is moved aside, never overwritten.

#include "engine/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.plist";

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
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
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Only the stored types are kept: bool, integer, real.
bool parseSettings(const std::vector<uint8_t>& bytes, ValueMap& out) {
    if (bytes.empty()) return false;
    Value v = plist::parse(bytes.data(), bytes.size(), kFileName);
    if (v.type() != Value::Type::Dictionary) return false;
    out.clear();
    for (const auto& [k, e] : v.asDict())
        if (e.type() == Value::Type::Bool || e.type() == Value::Type::Integer || e.type() == Value::Type::Real)
            out[k] = e;
    return true;
}

// Copies src to dst through a temporary and a rename, so dst is always whole.
bool copyDurably(const std::string& src, const std::string& dst) {
    std::vector<uint8_t> bytes;
    if (!readFile(src, bytes)) return false;
    std::string tmp = dst + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, std::string(bytes.begin(), bytes.end())) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), dst.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

UserDefault& UserDefault::shared() {
    static auto* u = new UserDefault;
    return *u;
}

// Renames `file` to the first free "<file>.damaged-N"; `aside` gets that name.
static bool moveAside(const std::string& file, std::string& aside) {
    for (int n = 1; n < 100000; ++n) {
        aside = file + ".damaged-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    return ::rename(file.c_str(), aside.c_str()) == 0;
}

void UserDefault::setStorageDirectory(const std::string& dir) {
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    load();
}

std::string UserDefault::filePath() const {
    if (dir_.empty()) return {};
    return dir_ + "/" + kFileName;
}

void UserDefault::load() {
    values_.clear();
    dirty_ = false;
    if (dir_.empty()) return;
    std::string path = filePath(), bak = path + ".bak";
    std::vector<uint8_t> bytes;
    if (exists(path)) {
        if (readFile(path, bytes) && parseSettings(bytes, values_)) return;
        // Damaged: keep it for inspection under a name that is not yet taken.
        std::string aside;
        bool moved = moveAside(path, aside);
        values_.clear();
        bool fromBackup = readFile(bak, bytes) && parseSettings(bytes, values_);
        if (!fromBackup) values_.clear();
        log("%s: damaged; %s %s; using %s", path.c_str(), moved ? "moved to" : "could not be moved to", aside.c_str(),
            fromBackup ? "the backup settings.plist.bak" : "the defaults");
        // Rewrite the main file from what is in use at the next flush.
        dirty_ = fromBackup;
        return;
    }
    if (exists(bak)) {
        // The main file is gone but its backup is there (e.g. removed by hand).
        if (readFile(bak, bytes) && parseSettings(bytes, values_)) {
            log("%s: missing; using the backup settings.plist.bak", path.c_str());
            dirty_ = true;
        } else {
            // A damaged backup is kept too: the next flushes would otherwise write over it.
            values_.clear();
            std::string aside;
            bool moved = moveAside(bak, aside);
            log("%s: damaged; %s %s; using the defaults", bak.c_str(), moved ? "moved to" : "could not be moved to",
                aside.c_str());
        }
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asInt();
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
    Value nv(v);
    auto it = values_.find(key);
    // A real read back from the file is the shortest decimal of the float it was, so compare as floats.
    if (it != values_.end() && (it->second == nv || (it->second.type() == Value::Type::Real &&
                                                     float(it->second.asDouble()) == v)))
        return;
    values_[key] = nv;
    dirty_ = true;
}

bool UserDefault::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool UserDefault::flush() {
    if (!dirty_) return true;
    if (dir_.empty()) return true;  // in memory only until a folder is set
    std::string path = filePath(), tmp = path + ".tmp", bak = path + ".bak";
    std::string xml = plist::toXml(Value(values_));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("%s: cannot write settings (%s)", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, xml) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        log("%s: writing settings failed (%s)", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The file being replaced was read or written whole: it becomes the backup.
    if (exists(path)) {
        ::unlink((bak + ".tmp").c_str());
        if (::link(path.c_str(), (bak + ".tmp").c_str()) == 0) {
            ::rename((bak + ".tmp").c_str(), bak.c_str());
        } else if (!copyDurably(path, bak)) {
            log("%s: could not keep a backup", bak.c_str());
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("%s: replacing settings failed (%s)", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncDir(dir_);
    dirty_ = false;
    return true;
}

void UserDefault::clearInMemory() {
    values_.clear();
    dirty_ = false;
}

}  // namespace engine
