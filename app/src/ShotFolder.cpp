/*
 * Puts a file made by a caller's callback at a relative path under a root folder, refusing places
 * inside a forbidden folder. write() checks the text of the path first, then walks down with an
 * open descriptor, making missing folders, and only then asks where it has really arrived. The
 * callback fills a temporary file beside the target, which a rename puts in place, so a failed
 * save leaves an earlier file as it was.
 */
#include "crosshair/ShotFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace crosshair {

namespace {

std::string resolved(const std::string& dir) {
    char buf[PATH_MAX];
    return ::realpath(dir.c_str(), buf) ? std::string(buf) : std::string();
}

// The real path of an open folder.
std::string pathOf(int fd) {
    char buf[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// True for the folder itself and what lies below it. The character after the prefix must be a
// slash: /a/save holds /a/save/x but not /a/saves. The root already ends in its slash, hence its
// own case.
bool inside(const std::string& dir, const std::string& folder) {
    return !folder.empty() &&
           (dir == folder || (dir.size() > folder.size() && dir.compare(0, folder.size(), folder) == 0 &&
                              (folder == "/" || dir[folder.size()] == '/')));
}

// Drops empty and "." pieces, so "a//./b.png" gives "a" and "b.png", but keeps ".." for the caller
// to refuse.
std::vector<std::string> parts(const std::string& path) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (j > i && path.compare(i, j - i, ".") != 0) out.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

ShotFolder::ShotFolder(std::string root, std::vector<std::string> forbidden) : root_(std::move(root)) {
    if (root_.empty()) root_ = ".";
    for (const std::string& f : forbidden)
        if (!f.empty()) forbidden_.push_back(resolved(f));
}

bool ShotFolder::write(const std::string& rel, const std::function<bool(const std::string&)>& save) const {
    auto refuse = [&](const std::string& why) {
        engine::log("shot %s: %s; not written", rel.c_str(), why.c_str());
        return false;
    };
    if (rel.empty() || rel[0] == '/') return refuse("the path must be relative to the shot folder");
    const std::vector<std::string> names = parts(rel);
    if (names.empty()) return refuse("no file name");
    for (const std::string& n : names)
        if (n == "..") return refuse("the path may not climb out of the shot folder with '..'");
    Fd dir(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return refuse("the shot folder " + root_ + " cannot be opened: " + std::strerror(errno));
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        // EEXIST is accepted even for a file or a link: the openat below, with O_DIRECTORY and
        // O_NOFOLLOW, refuses those.
        if (::mkdirat(dir.get(), names[i].c_str(), 0755) != 0 && errno != EEXIST)
            return refuse("cannot make the folder " + names[i] + ": " + std::strerror(errno));
        const int next = ::openat(dir.get(), names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return refuse(names[i] + " is not a folder (or is a link)");
        // The parent may be closed only now, since openat needed it to find the child.
        dir.reset(next);
    }
    const std::string where = pathOf(dir.get());
    if (where.empty()) return refuse("cannot tell where the folder is");
    for (const std::string& f : forbidden_)
        if (inside(where, f)) return refuse("it would be inside the game's data or save folder " + f);
    const std::string& name = names.back();
    struct stat st {};
    // Without following links, a link is seen as itself and refused below as not a regular file.
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode)) return refuse("something other than a regular file is there");
        if (st.st_nlink > 1) return refuse("the file there has another name (a hard link)");
    }
    // Made in the target's own folder, so the rename stays on one file system and replaces the old
    // file in one step.
    std::string tmp = where + "/." + name + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return refuse(std::string("cannot make a file: ") + std::strerror(errno));
    ::fchmod(fd, 0644);
    ::close(fd);
    const std::string tmpName = tmp.substr(where.size() + 1);
    if (!save(tmp)) {
        ::unlinkat(dir.get(), tmpName.c_str(), 0);
        return false;  // the saver logged why
    }
    if (::renameat(dir.get(), tmpName.c_str(), dir.get(), name.c_str()) != 0) {
        // Kept before unlinkat, which may overwrite errno.
        const int e = errno;
        ::unlinkat(dir.get(), tmpName.c_str(), 0);
        return refuse(std::string("cannot put it in place: ") + std::strerror(e));
    }
    return true;
}

}  // namespace crosshair
