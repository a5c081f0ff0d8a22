#include "crosshair/Trace.h"

namespace crosshair {

Json valueToJson(const engine::Value& v) {
    using T = engine::Value::Type;
    switch (v.type()) {
        case T::Null: return nullptr;
        case T::Bool: return v.asBool();
        case T::Integer: return v.asInt64();
        case T::Real: return v.asDouble();
        case T::String: return v.asString();
        case T::Data: {
            static const char* kHex = "0123456789abcdef";
            std::string hex;
            for (uint8_t b : v.asData()) {
                hex += kHex[b >> 4];
                hex += kHex[b & 15];
            }
            return hex;
        }
        case T::Array: {
            Json a = Json::array();
            for (const auto& e : v.asArray()) a.push_back(valueToJson(e));
            return a;
        }
        case T::Dictionary: {
            Json o = Json::object();
            for (const auto& [k, e] : v.asDict()) o[k] = valueToJson(e);
            return o;
        }
    }
    return nullptr;
}

Json traceEventJson(uint64_t frame, const std::string& event, const engine::ValueMap& fields) {
    Json j = Json::object();
    j["frame"] = frame;
    j["event"] = event;
    for (const auto& [k, v] : fields)
        if (k != "frame" && k != "event") j[k] = valueToJson(v);
    return j;
}

TraceWriter::TraceWriter(const std::string& path) {
    if (path == "-") {
        file_ = stdout;
    } else {
        file_ = std::fopen(path.c_str(), "wb");
        owned_ = true;
    }
}

TraceWriter::~TraceWriter() {
    if (!file_) return;
    std::fflush(file_);
    if (owned_) std::fclose(file_);
}

void TraceWriter::write(const Json& line) {
    if (!file_) return;
    // Invalid UTF-8 in a field is replaced rather than thrown about: the trace must never stop a run.
    const std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(s.data(), 1, s.size(), file_);
    std::fputc('\n', file_);
}

void TraceWriter::flush() {
    if (file_) std::fflush(file_);
}

}  // namespace crosshair
