#include "battle/TextPlist.h"

#include "engine/Log.h"
#include "engine/Value.h"

namespace {
// What a value that is not a text holds, as the log names it.
const char* kindOf(engine::Value::Type t) {
    switch (t) {
    case engine::Value::Type::Bool: return "a true or false";
    case engine::Value::Type::Integer: return "an integer";
    case engine::Value::Type::Real: return "a real number";
    case engine::Value::Type::Data: return "data";
    case engine::Value::Type::Array: return "an array";
    case engine::Value::Type::Dictionary: return "a dictionary";
    default: return "nothing";
    }
}
}  // namespace

std::string getStringInPlist(int key) {
    const engine::ValueMap dict = engine::plist::readDictionary("text.plist");
    const std::string name = std::to_string(key);
    auto it = dict.find(name);
    if (it == dict.end()) {
        if (!dict.empty()) engine::log("text.plist: no text under key %d", key);
        return {};
    }
    // A number is not shown as its digits, nor a list or a dictionary as anything: only text is text.
    if (it->second.type() != engine::Value::Type::String) {
        engine::log("text.plist: key %d holds %s, not a text; shown as empty", key, kindOf(it->second.type()));
        return {};
    }
    return it->second.asString();
}
