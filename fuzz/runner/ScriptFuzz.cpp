// The script parser never crashes, and every event it accepts formats to a line that parses back to
// the same event (so --record output always replays).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "crosshair/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const crosshair::ParsedScript parsed = crosshair::parseScript(text);
    if (!parsed.ok && (parsed.errorLine == 0 || !parsed.events.empty())) std::abort();
    for (const crosshair::ScriptEvent& e : parsed.events) {
        crosshair::ScriptEvent back;
        std::string err;
        if (crosshair::parseScriptLine(crosshair::formatScriptEvent(e), back, err) != crosshair::LineKind::Event ||
            !(back == e))
            std::abort();
    }
    return 0;
}
