// Property lists: reading through libplist (XML and binary), writing XML ourselves so numbers are
// written the same under every locale.

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>

#include "Internal.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace engine::plist {

namespace {

constexpr int kMaxDepth = 256;  // deeper nesting is treated as damage

Value convert(plist_t node, int depth, bool& ok) {
    if (!node || depth > kMaxDepth) {
        ok = false;
        return {};
    }
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Negative integers come back in two's complement.
            return Value(int64_t(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            // By pointer and length: the copying getter asserts on strings with a NUL inside.
            uint64_t len = 0;
            const char* p = plist_get_string_ptr(node, &len);
            return Value(p ? std::string(p, size_t(len)) : std::string());
        }
        case PLIST_KEY: {
            char* s = nullptr;
            plist_get_key_val(node, &s);
            Value v(s ? std::string(s) : std::string());
            free(s);
            return v;
        }
        case PLIST_DATA: {
            char* d = nullptr;
            uint64_t len = 0;
            plist_get_data_val(node, &d, &len);
            std::vector<uint8_t> bytes;
            if (d && len) bytes.assign(reinterpret_cast<uint8_t*>(d), reinterpret_cast<uint8_t*>(d) + len);
            free(d);
            return Value::data(std::move(bytes));
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return Value(double(sec) + usec / 1e6);
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value(int64_t(u));
        }
        case PLIST_ARRAY: {
            ValueVector out;
            uint32_t n = plist_array_get_size(node);
            out.reserve(n);
            for (uint32_t i = 0; i < n && ok; ++i) out.push_back(convert(plist_array_get_item(node, i), depth + 1, ok));
            return Value(std::move(out));
        }
        case PLIST_DICT: {
            ValueMap out;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return Value(std::move(out));
            while (ok) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                if (!val) {
                    free(key);
                    break;
                }
                std::string k = key ? key : "";
                free(key);
                out[k] = convert(val, depth + 1, ok);
            }
            free(it);
            return Value(std::move(out));
        }
        default:
            return {};
    }
}

bool looksLikePlist(const char* p, size_t n) {
    if (n >= 6 && std::memcmp(p, "bplist", 6) == 0) return true;
    // XML: the first non-blank character is '<' (a UTF-8 byte-order mark allowed).
    size_t i = 0;
    if (n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) i = 3;
    while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\r' || p[i] == '\n')) ++i;
    return i < n && p[i] == '<';
}

// libplist asserts (aborts) when it hands out a dictionary key with a NUL byte inside, which a damaged
// binary list can hold. Such lists are refused before libplist sees them: every string object of the
// list is checked through its offset table. False when the list is malformed or has such a string.
uint64_t readBE(const uint8_t* p, unsigned n) {
    uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

bool binaryStringsAreClean(const uint8_t* p, size_t n) {
    if (n < 8 + 32) return false;
    const uint8_t* trailer = p + n - 32;
    unsigned offsetSize = trailer[6];
    uint64_t count = readBE(trailer + 8, 8);
    uint64_t tableAt = readBE(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || tableAt >= n - 32) return false;
    if (count > (n - 32 - tableAt) / offsetSize) return false;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t at = readBE(p + tableAt + i * offsetSize, offsetSize);
        if (at < 8 || at >= n - 32) return false;
        uint8_t marker = p[at];
        unsigned kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;  // ASCII or UTF-16 string
        uint64_t len = marker & 0xF, start = at + 1;
        if (len == 0xF) {
            if (start >= n - 32 || (p[start] >> 4) != 0x1) return false;
            unsigned bytes = 1u << (p[start] & 0xF);
            if (bytes > 8 || start + 1 + bytes > n - 32) return false;
            len = readBE(p + start + 1, bytes);
            start += 1 + bytes;
        }
        uint64_t unit = kind == 0x6 ? 2 : 1;
        if (len > (n - 32 - start) / unit) return false;
        for (uint64_t k = 0; k < len; ++k) {
            bool zero = unit == 1 ? p[start + k] == 0 : (p[start + 2 * k] == 0 && p[start + 2 * k + 1] == 0);
            if (zero) return false;
        }
    }
    return true;
}

void escapeXml(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

void base64(std::string& out, const std::vector<uint8_t>& d) {
    static const char* tbl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 2 < d.size(); i += 3) {
        uint32_t v = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
        out += tbl[v >> 18];
        out += tbl[(v >> 12) & 63];
        out += tbl[(v >> 6) & 63];
        out += tbl[v & 63];
    }
    if (i + 1 == d.size()) {
        uint32_t v = d[i] << 16;
        out += tbl[v >> 18];
        out += tbl[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == d.size()) {
        uint32_t v = (d[i] << 16) | (d[i + 1] << 8);
        out += tbl[v >> 18];
        out += tbl[(v >> 12) & 63];
        out += tbl[(v >> 6) & 63];
        out += '=';
    }
}

void writeXml(std::string& out, const Value& v, int indent) {
    std::string pad(size_t(indent), '\t');
    switch (v.type()) {
        case Value::Type::Null: out += pad + "<string></string>\n"; break;
        case Value::Type::Bool: out += pad + (v.asBool() ? "<true/>\n" : "<false/>\n"); break;
        case Value::Type::Integer: out += pad + "<integer>" + std::to_string(v.asInt64()) + "</integer>\n"; break;
        case Value::Type::Real: out += pad + "<real>" + detail::formatReal(v.asDouble()) + "</real>\n"; break;
        case Value::Type::String:
            out += pad + "<string>";
            escapeXml(out, v.asString());
            out += "</string>\n";
            break;
        case Value::Type::Data:
            out += pad + "<data>";
            base64(out, v.asData());
            out += "</data>\n";
            break;
        case Value::Type::Array:
            if (v.asArray().empty()) {
                out += pad + "<array/>\n";
                break;
            }
            out += pad + "<array>\n";
            for (const Value& e : v.asArray()) writeXml(out, e, indent + 1);
            out += pad + "</array>\n";
            break;
        case Value::Type::Dictionary:
            if (v.asDict().empty()) {
                out += pad + "<dict/>\n";
                break;
            }
            out += pad + "<dict>\n";
            for (const auto& [k, e] : v.asDict()) {
                out += pad + "\t<key>";
                escapeXml(out, k);
                out += "</key>\n";
                writeXml(out, e, indent + 1);
            }
            out += pad + "</dict>\n";
            break;
    }
}

}  // namespace

Value parse(const void* bytes, size_t size, const std::string& what) {
    if (!bytes || size == 0 || size > 0x7fffffffu) return {};
    const char* p = static_cast<const char*>(bytes);
    if (!looksLikePlist(p, size)) return {};
    if (size >= 6 && std::memcmp(p, "bplist", 6) == 0 &&
        !binaryStringsAreClean(reinterpret_cast<const uint8_t*>(p), size))
        return {};
    detail::CLocaleGuard cLocale;
    plist_t root = nullptr;
    plist_from_memory(p, uint32_t(size), &root);
    if (!root) return {};
    bool ok = true;
    Value v = convert(root, 0, ok);
    plist_free(root);
    return ok ? v : Value();
}

ValueMap parseDictionary(const void* bytes, size_t size, const std::string& what) {
    if (!bytes || size == 0) {
        log("%s: empty or missing property list", what.c_str());
        return {};
    }
    Value v = parse(bytes, size, what);
    if (v.type() != Value::Type::Dictionary) {
        log("%s: %s", what.c_str(), v.isNull() ? "not a readable property list" : "root is not a dictionary");
        return {};
    }
    return v.asDict();
}

ValueMap readDictionary(const std::string& fileName) {
    std::string full = FileUtils::shared().fullPathForFilename(fileName);
    if (full.empty()) {
        log("%s: file not found", fileName.c_str());
        return {};
    }
    std::vector<uint8_t> bytes = FileUtils::shared().getFileData(full);
    return parseDictionary(bytes.data(), bytes.size(), fileName);
}

std::string toXml(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeXml(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine::plist
