/*
 * Turns engine values into JSON and writes each JSON value as one line to a file or to standard
 * output. Writing and flushing report nothing themselves: check() keeps the first error, and
 * finish() returns it once the file is closed. The destructor also calls finish(), so a caller who
 * wants the error must call it before.
 */
#include "crosshair/Trace.h"

#include <cerrno>
#include <cstring>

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
                // The high half comes first, so the byte 0x3f becomes "3f".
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
            // The keys come sorted and unique: appended as they are, since inserting one by one into the
            // ordered object looks each up along all the others (quadratic for a large dictionary).
            Json o = Json::object();
            auto& items = static_cast<Json::object_t::Container&>(o.get_ref<Json::object_t&>());
            items.reserve(v.asDict().size());
            for (const auto& [k, e] : v.asDict()) items.emplace_back(k, valueToJson(e));
            return o;
        }
    }
    return nullptr;
}

Json traceEventJson(uint64_t frame, const std::string& event, const engine::ValueMap& fields) {
    Json j = Json::object();
    j["frame"] = frame;
    j["event"] = event;
    auto& items = static_cast<Json::object_t::Container&>(j.get_ref<Json::object_t&>());
    // emplace_back does not look for an existing key, so fields named frame or event are left out
    // here; otherwise the object would hold those keys twice.
    for (const auto& [k, v] : fields)
        if (k != "frame" && k != "event") items.emplace_back(k, valueToJson(v));
    return j;
}

TraceWriter::TraceWriter(const std::string& path) {
    if (path == "-") {
        // Standard output is not owned: finish() flushes it but leaves it open for the rest of the
        // program.
        file_ = stdout;
    } else {
        file_ = std::fopen(path.c_str(), "wb");
        owned_ = true;
    }
}

TraceWriter::~TraceWriter() { finish(nullptr); }

void TraceWriter::check(bool ok) {
    // Later failures do not replace the first. EIO stands in when errno is 0, since a zero in
    // errno_ means success.
    if (!ok && errno_ == 0) errno_ = errno ? errno : EIO;
}

bool TraceWriter::finish(std::string* error) {
    if (file_) {
        check(std::fflush(file_) == 0);
        if (owned_) check(std::fclose(file_) == 0);
        // Makes a second call, such as the destructor's, skip the closing and repeat the same
        // result; write() and flush() then do nothing.
        file_ = nullptr;
    }
    if (errno_ != 0 && error) *error = std::strerror(errno_);
    return errno_ == 0;
}

void TraceWriter::write(const Json& line) {
    if (!file_) return;
    // Invalid UTF-8 in a field is replaced rather than thrown about: the trace must never stop a run.
    const std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    check(std::fwrite(s.data(), 1, s.size(), file_) == s.size());
    check(std::fputc('\n', file_) != EOF);
}

void TraceWriter::flush() {
    if (file_) check(std::fflush(file_) == 0);
}

}  // namespace crosshair
