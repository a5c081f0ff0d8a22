// Reads an XML property list straight through libplist, so the data files are
// checked independently of the engine's own reader.
#pragma once

#include <plist/plist.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace datatest {

struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// The dictionary in the file, or null when it cannot be read or is not a dictionary.
inline PlistPtr loadDict(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string xml = ss.str();
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    PlistPtr owned(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) return nullptr;
    return owned;
}

inline plist_t item(const PlistPtr& dict, const std::string& key) {
    return plist_dict_get_item(static_cast<plist_t>(dict.get()), key.c_str());
}

}  // namespace datatest
