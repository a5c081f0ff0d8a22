#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Internal.h"
#include "engine/Log.h"

namespace engine {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
// What stands at `path` when something other than a regular file does (a link counts as what it leads
// to); "" when nothing or a regular file does. Only asks for the entry's kind: a FIFO is never opened.
std::string nonFileAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}
}  // namespace

FileUtils& FileUtils::shared() {
    static auto* f = new FileUtils;
    return *f;
}

// Relative folders are made absolute at once: a path found through them is then complete, and looking it
// up again (as getFileData does) cannot resolve it a second time ("data/data/...").
void FileUtils::setSearchPaths(std::vector<std::string> dirs) {
    for (std::string& d : dirs) {
        if (d.empty() || d[0] == '/') continue;
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) d = std::string(cwd) + "/" + d;
    }
    searchPaths_ = std::move(dirs);
    setLanguageFolder({});
}

void FileUtils::setLanguageFolder(std::string folder, std::vector<std::string> expected) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    languageFolder_ = std::move(folder);
    languageExpected_ = std::set<std::string>(expected.begin(), expected.end());
    languageMissingLogged_.clear();
}

std::vector<std::string> FileUtils::candidates(const std::string& name) const {
    if (name.empty()) return {};
    // Absolute names are used as they are; with no search path, names are relative to the working folder.
    if (name[0] == '/' || searchPaths_.empty()) return {name};
    std::vector<std::string> out;
    for (const std::string& dir : searchPaths_) out.push_back(join(dir, name));
    return out;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!languageFolder_.empty() && !name.empty() && name[0] != '/') {
        for (const std::string& dir : searchPaths_) {
            std::string p = join(dir, languageFolder_ + name);
            if (isRegularFile(p)) return p;
        }
        if (languageExpected_.count(name) && languageMissingLogged_.insert(name).second)
            log("%s%s: not found; the standard file is used", languageFolder_.c_str(), name.c_str());
    }
    return standardPathForFilename(name);
}

std::string FileUtils::standardPathForFilename(const std::string& name) const {
    for (const std::string& p : candidates(name))
        if (isRegularFile(p)) return p;
    return {};
}

std::string FileUtils::nonFileInPlaceOf(const std::string& name) const {
    for (const std::string& p : candidates(name))
        if (std::string what = nonFileAt(p); !what.empty()) return what;
    return {};
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return readFile(path);
}

std::vector<uint8_t> FileUtils::readFile(const std::string& path) {
    std::vector<uint8_t> out;
    // A data file is read only when it is a regular file of a sane size.
    if (!detail::readRegularFile(path, kMaxDataFileBytes, out, nullptr)) out.clear();
    return out;
}

namespace detail {
bool readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, int* err, bool followLinks) {
    out.clear();
    auto failed = [&](int e) {
        out.clear();
        if (err) *err = e;
        return false;
    };
    // Non-blocking, so a FIFO put in the file's place cannot hold the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        return failed(e);
    }
    if (uint64_t(st.st_size) > limit) {
        ::close(fd);
        return failed(EFBIG);
    }
    out.reserve(size_t(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return failed(e);
        }
        if (n == 0) break;
        if (out.size() + size_t(n) > limit) {  // it grew while being read
            ::close(fd);
            return failed(EFBIG);
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

std::string readErrorText(int err, size_t limit) {
    if (err == EFBIG) return "larger than " + std::to_string(limit >> 20) + " MiB";
    if (err == EINVAL) return "not a regular file";
    if (err == ELOOP) return "a link, not a regular file";
    return std::strerror(err);
}
}  // namespace detail

std::string FileUtils::siblingPath(const std::string& relativeTo, const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    size_t slash = relativeTo.rfind('/');
    if (slash == std::string::npos) return name;
    return relativeTo.substr(0, slash + 1) + name;
}

}  // namespace engine
