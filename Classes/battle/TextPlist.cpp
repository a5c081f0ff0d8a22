#include "battle/TextPlist.h"

#include "engine/Log.h"
#include "engine/Value.h"

std::string getStringInPlist(int key) {
    const engine::ValueMap dict = engine::plist::readDictionary("text.plist");
    const std::string name = std::to_string(key);
    auto it = dict.find(name);
    if (it == dict.end()) {
        if (!dict.empty()) engine::log("text.plist: no text under key %d", key);
        return {};
    }
    return it->second.asString();
}
