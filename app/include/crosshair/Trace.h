#pragma once
// The trace: one JSON object per engine trace event, "frame" and "event" first, then the event's
// fields in key order. Nothing in it depends on wall time, so the same seed and the same script give
// the same bytes.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Value.h"

namespace crosshair {

using Json = nlohmann::ordered_json;

Json valueToJson(const engine::Value& v);
// Fields named "frame" or "event" are left out: those two names are the trace's own.
Json traceEventJson(uint64_t frame, const std::string& event, const engine::ValueMap& fields);

// Writes JSON lines to a file or standard output.
class TraceWriter final {
public:
    // "-" is standard output. ok() tells whether the file could be opened.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    bool ok() const { return file_ != nullptr; }
    void write(const Json& line);
    void flush();
    // Flushes and closes; false when any write failed (a full disk, a closed pipe), with errno's text
    // of the first failure in `error`.
    bool finish(std::string* error);

private:
    void check(bool ok);
    FILE* file_ = nullptr;
    bool owned_ = false;
    int errno_ = 0;  // of the first failed write
};

}  // namespace crosshair
