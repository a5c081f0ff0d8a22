#pragma once
// Data files are looked up by relative name ("play/bg.jpg") along one search path, in order.
// Absolute names are used as they are.
//
// Languages: while a language folder is set ("lang/en/"), a relative name is looked up in that folder
// of every search folder first, then as it is: a language holds only the files that differ, under the
// standard names ("lang/en/text.plist", "lang/en/hd/ui/back_01.png"). A name the language's own list
// says it has, found only outside the folder, is logged once.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils final {
public:
    static FileUtils& shared();
    // Also clears the language folder.
    void setSearchPaths(std::vector<std::string> dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The full path of the first match, or "" when the file is not found (no log line: callers log).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // When `name` is not found: what stands in a data file's place along the search path ("a folder",
    // "a FIFO", "a device", "a socket"), or "" when nothing does. Never opens what it finds.
    std::string nonFileInPlaceOf(const std::string& name) const;
    // The same without the language folder: the file as the standard set holds it.
    std::string standardPathForFilename(const std::string& name) const;
    // `folder` relative, ending in '/' ("" for none); `expected` the names (relative to the folder) that
    // the language is meant to have.
    void setLanguageFolder(std::string folder, std::vector<std::string> expected = {});
    const std::string& getLanguageFolder() const { return languageFolder_; }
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
    std::string languageFolder_;
    std::set<std::string> languageExpected_;
    mutable std::set<std::string> languageMissingLogged_;
};

}  // namespace engine
