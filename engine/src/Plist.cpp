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

// Copies a libplist tree into engine values, recursing into arrays and dictionaries. The ok flag
// is only ever cleared: once a missing node or too deep a nesting clears it, the loops in the
// outer calls stop as well, and the caller must discard what has been built.
Value convert(plist_t node, int depth, bool& ok) {
    if (!node || depth > detail::kMaxDepth) {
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
            // A stored -1 therefore arrives as the largest 64-bit value and becomes -1 again in
            // the signed conversion.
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
            // The pointer is into the node's own storage, so it is copied and not freed, unlike
            // the key and data getters below, which hand over memory to be freed.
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
            // Copied only when there is something to copy; empty data gives an empty byte list,
            // not an error.
            if (d && len) bytes.assign(reinterpret_cast<uint8_t*>(d), reinterpret_cast<uint8_t*>(d) + len);
            free(d);
            return Value::data(std::move(bytes));
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Dates have no type of their own here and turn into seconds: 5 s and 500000
            // microseconds give 5.5. Writing the value out again produces a real, not a date.
            return Value(double(sec) + usec / 1e6);
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            // Like dates, UIDs lose their type and are written back as plain integers.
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
            // Without an iterator the dictionary is taken as empty, and the conversion still
            // counts as successful.
            if (!it) return Value(std::move(out));
            while (ok) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                // A missing value marks the end of the dictionary. The key is freed here too,
                // since the normal path below is not reached.
                if (!val) {
                    free(key);
                    break;
                }
                std::string k = key ? key : "";
                free(key);
                // If a key comes up twice, the later value replaces the earlier one.
                out[k] = convert(val, depth + 1, ok);
            }
            // Reached both at the end of the items and after a failed conversion, so the iterator
            // is released either way.
            free(it);
            return Value(std::move(out));
        }
        // Other node types become null without failing the whole document.
        default: return {};
    }
}

// A quick look at the first bytes to refuse other formats early. Text beginning with a brace, for
// instance, is turned away, and so is input made up only of blanks.
bool looksLikePlist(const char* p, size_t n) {
    if (n >= 6 && std::memcmp(p, "bplist", 6) == 0) return true;
    // XML: the first non-blank character is '<' (a UTF-8 byte-order mark allowed).
    size_t i = 0;
    if (n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) i = 3;
    while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\r' || p[i] == '\n')) ++i;
    return i < n && p[i] == '<';
}

// Works byte by byte, which suits UTF-8 because the bytes of a multi-byte character never equal
// these ASCII signs. Quotes can stay as they are, since the result is used only as element content
// and never inside an attribute.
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
    // Written as i + 2 < size rather than with a subtraction, which would wrap round for fewer
    // than two bytes.
    for (; i + 2 < d.size(); i += 3) {
        uint32_t v = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
        out += tbl[v >> 18];
        out += tbl[(v >> 12) & 63];
        out += tbl[(v >> 6) & 63];
        out += tbl[v & 63];
    }
    // One byte is left over and gives two characters and two pad signs: 0x4D becomes "TQ==".
    if (i + 1 == d.size()) {
        uint32_t v = d[i] << 16;
        out += tbl[v >> 18];
        out += tbl[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == d.size()) {
        // Two bytes are left over and give three characters and one pad sign: 0x4D 0x61 becomes
        // "TWE=". With no remainder, as with empty data, nothing is added.
        uint32_t v = (d[i] << 16) | (d[i + 1] << 8);
        out += tbl[v >> 18];
        out += tbl[(v >> 12) & 63];
        out += tbl[(v >> 6) & 63];
        out += '=';
    }
}

// Appends one value at the given tab depth and calls itself for nested ones. Text and keys go
// through escapeXml, so they cannot break the markup.
void writeXml(std::string& out, const Value& v, int indent) {
    std::string pad(size_t(indent), '\t');
    switch (v.type()) {
        // Property lists have no null, so it is written as an empty string and reads back as a
        // string, not as null.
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
                // Keys stand one tab deeper than the dictionary itself, level with the values
                // written after them.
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

}  // namespace engine::plist

namespace engine::detail {
using plist::convert;
using plist::looksLikePlist;

// Turns raw bytes into a value, or returns null with the reason in why. The checks run from
// cheapest to dearest, and libplist sees the data only once all of them have passed.
Value parsePlist(const void* bytes, size_t size, std::string& why) {
    why.clear();
    if (!bytes || size == 0) {
        why = "empty";
        return {};
    }
    if (size > kMaxPlistBytes) {
        why = "larger than " + std::to_string(kMaxPlistBytes >> 20) + " MiB";
        return {};
    }
    const char* p = static_cast<const char*>(bytes);
    if (!looksLikePlist(p, size)) {
        why = "not a property list";
        return {};
    }
    // The whole shape is checked before libplist builds its tree (see PlistShape.cpp).
    std::string rewritten;
    if (size >= 6 && std::memcmp(p, "bplist", 6) == 0) {
        // The converter accepts depths from 0 to kMaxDepth, which is kMaxDepth + 1 levels, so the
        // limit passed here is one higher.
        if (!binaryPlistShapeIsSafe(reinterpret_cast<const uint8_t*>(p), size, kMaxDepth + 1, why)) return {};
    } else {
        // The <plist> element and a leaf's own element add two levels to the values' nesting.
        if (!xmlPlistShapeIsSafe(std::string_view(p, size), kMaxDepth + 2, why, rewritten)) return {};
        // When the check supplies a replacement text, that is what gets parsed. The string is
        // declared outside this block because p points into it until libplist has finished.
        if (!rewritten.empty()) {
            p = rewritten.data();
            size = rewritten.size();
        }
    }
    // Held while libplist reads the numbers: under a locale with a decimal comma, C number parsing
    // could stop at the point in "1.5".
    detail::CLocaleGuard cLocale;
    plist_t root = nullptr;
    plist_from_memory(p, uint32_t(size), &root);
    if (!root) {
        why = "not a readable property list";
        return {};
    }
    bool ok = true;
    Value v = convert(root, 0, ok);
    // The tree can go now, because the converted value holds its own copies of all text and data.
    plist_free(root);
    if (!ok) why = "not a readable property list";
    // After a failure the partly built value is dropped, so callers never receive half a document.
    return ok ? v : Value();
}
}  // namespace engine::detail

namespace engine::plist {

// The reason for a failure is discarded and nothing is logged; the caller sees only a null value.
Value parse(const void* bytes, size_t size, const std::string& /*what*/) {
    std::string why;
    return detail::parsePlist(bytes, size, why);
}

// Failures are logged under the given name and yield an empty map, which callers cannot tell from
// a dictionary that is really empty.
ValueMap parseDictionary(const void* bytes, size_t size, const std::string& what) {
    if (!bytes || size == 0) {
        log("%s: empty or missing property list", what.c_str());
        return {};
    }
    std::string why;
    Value v = detail::parsePlist(bytes, size, why);
    if (v.type() != Value::Type::Dictionary) {
        // A null value means that parsing failed and why holds the reason; any other type means a
        // sound document with the wrong kind of root.
        log("%s: %s", what.c_str(), v.isNull() ? why.c_str() : "root is not a dictionary");
        return {};
    }
    return v.asDict();
}

ValueMap readDictionary(const std::string& fileName) {
    std::string full = FileUtils::shared().fullPathForFilename(fileName);
    if (full.empty()) {
        // Separates a name that leads to nothing from one that leads to something other than a
        // file, so the log states the actual cause.
        const std::string what = FileUtils::shared().nonFileInPlaceOf(fileName);
        if (what.empty())
            log("%s: file not found", fileName.c_str());
        else
            log("%s: %s, not a file; not read", fileName.c_str(), what.c_str());
        return {};
    }
    std::vector<uint8_t> bytes;
    int err = 0;
    // The size limit is already applied while reading, so an oversized file is refused before the
    // parser is called.
    if (!detail::readRegularFile(full, detail::kMaxPlistBytes, bytes, &err)) {
        log("%s: %s; not read", fileName.c_str(), detail::readErrorText(err, detail::kMaxPlistBytes).c_str());
        return {};
    }
    return parseDictionary(bytes.data(), bytes.size(), fileName);
}

// Any type of value may be the root, and it is written without indentation. The result is returned
// as text; saving it is left to the caller.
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
