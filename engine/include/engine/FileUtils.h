#pragma once
// Data files are looked up by relative name ("play/bg.jpg") along one search path, in order.
// Absolute names are used as they are.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils final {
public:
    static FileUtils& shared();
    void setSearchPaths(std::vector<std::string> dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The full path of the first match, or "" when the file is not found (no log line: callers log).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // When `name` is not found: what stands in a data file's place along the search path ("a folder",
    // "a FIFO", "a device", "a socket"), or "" when nothing does. Never opens what it finds.
    std::string nonFileInPlaceOf(const std::string& name) const;
    // Data files are regular files of at most this many bytes; anything else reads as empty.
    static constexpr size_t kMaxDataFileBytes = size_t(64) << 20;
    // The file's bytes; empty when missing, unreadable, not a regular file or larger than the bound.
    std::vector<uint8_t> getFileData(const std::string& name) const;
    // The bytes of the file at `path` (no search); empty when missing or unreadable. Safe on any thread.
    static std::vector<uint8_t> readFile(const std::string& path);
    // Name relative to the folder of `relativeTo` (for a texture named inside an atlas list).
    static std::string siblingPath(const std::string& relativeTo, const std::string& name);

private:
    // The paths `name` is looked for at, in order.
    std::vector<std::string> candidates(const std::string& name) const;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
