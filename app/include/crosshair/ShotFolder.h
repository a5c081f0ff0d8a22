#pragma once
// Where a script's `shot` may write. A script may come from anyone, so its pictures go only under one
// folder (the current one, or --shot-dir): the path is relative and never climbs out with "..", no
// folder on the way may be a link, the folder reached may not be (or lie inside) the data or save
// folders, and what is already at the name must be a regular file with no other name. The picture is
// written to a fresh temporary file and renamed into place, so nothing is ever written through a link.

#include <functional>
#include <string>
#include <vector>

namespace crosshair {

class ShotFolder final {
public:
    ShotFolder(std::string root, std::vector<std::string> forbidden);
    // Checks `relativePath`, then calls `save` with a fresh file's path and renames it into place.
    // False (with a log line naming the path) when the path is refused or the picture not written.
    bool write(const std::string& relativePath, const std::function<bool(const std::string& path)>& save) const;

private:
    std::string root_;
    std::vector<std::string> forbidden_;  // resolved
};

}  // namespace crosshair
