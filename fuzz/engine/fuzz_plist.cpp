// Any bytes given to the property-list reader give a value or nothing, never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    engine::Value v = engine::plist::parse(data, size, "fuzz");
    engine::ValueMap m = engine::plist::parseDictionary(data, size, "fuzz");
    // Whatever was read can be written and read back.
    if (!v.isNull()) {
        std::string xml = engine::plist::toXml(v);
        engine::plist::parse(xml.data(), xml.size(), "fuzz round trip");
    }
    for (const auto& [k, e] : m) {
        (void)e.asInt();
        (void)e.asDouble();
        (void)e.asString();
        (void)e.asBool();
    }
    return 0;
}
