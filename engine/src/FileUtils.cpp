#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>

namespace engine {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

void FileUtils::setSearchPaths(std::vector<std::string> dirs) { searchPaths_ = std::move(dirs); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        std::string p = join(dir, name);
        if (isRegularFile(p)) return p;
    }
    // With no search path, names are relative to the working folder.
    if (searchPaths_.empty() && isRegularFile(name)) return name;
    return {};
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return readFile(path);
}

std::vector<uint8_t> FileUtils::readFile(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    // Sized once from the file's length, then read in large pieces (a file that grows is read whole).
    struct stat st {};
    if (::fstat(fileno(f), &st) == 0 && st.st_size > 0) out.reserve(size_t(st.st_size));
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

std::string FileUtils::siblingPath(const std::string& relativeTo, const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    size_t slash = relativeTo.rfind('/');
    if (slash == std::string::npos) return name;
    return relativeTo.substr(0, slash + 1) + name;
}

}  // namespace engine
