/*
 * Holds one property-list style value as a type tag plus the matching payload and converts it on
 * request. Scalars sit in the object, while strings, bytes, arrays and dictionaries sit behind
 * shared pointers to const. The as... readers switch on the tag and give a default instead of
 * failing; text goes through detail::parseNumber, and reals go back to text through
 * detail::formatReal.
 */
#include "engine/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "Internal.h"

namespace engine {

namespace {
// Allocated once and never deleted, so references handed out by the accessors stay valid even
// while other statics are destroyed at exit.
const Value& nullValue() {
    static const Value* v = new Value;
    return *v;
}
const std::vector<uint8_t>& emptyData() {
    static const auto* v = new std::vector<uint8_t>;
    return *v;
}
const ValueVector& emptyArray() {
    static const auto* v = new ValueVector;
    return *v;
}
const ValueMap& emptyDict() {
    static const auto* v = new ValueMap;
    return *v;
}
}  // namespace

Value::Value(bool v) : type_(Type::Bool), b_(v) {}
Value::Value(int v) : type_(Type::Integer), i_(v) {}
Value::Value(int64_t v) : type_(Type::Integer), i_(v) {}
Value::Value(unsigned v) : type_(Type::Integer), i_(v) {}
Value::Value(double v) : type_(Type::Real), d_(v) {}
Value::Value(float v) : type_(Type::Real), d_(v) {}
// A null pointer becomes an empty string, because building std::string from null is undefined.
Value::Value(const char* v) : type_(Type::String), s_(std::make_shared<const std::string>(v ? v : "")) {}
Value::Value(std::string v) : type_(Type::String), s_(std::make_shared<const std::string>(std::move(v))) {}
Value::Value(ValueVector v) : type_(Type::Array), arr_(std::make_shared<const ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Dictionary), dict_(std::make_shared<const ValueMap>(std::move(v))) {}

// Tag and payload must be set together: asData and operator== dereference data_ as soon as the tag
// says Data.
Value Value::data(std::vector<uint8_t> bytes) {
    Value v;
    v.type_ = Type::Data;
    v.data_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return v;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return b_;
        case Type::Integer: return i_ != 0;
        case Type::Real: return d_ != 0;
        case Type::String: {
            const std::string& s = *s_;
            if (s == "true" || s == "YES" || s == "yes" || s == "TRUE") return true;
            double d = 0;
            // Other text counts by its number: "2" is true, while "0.0" and "no" are false.
            return detail::parseNumber(s, d) && d != 0;
        }
        default: return false;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return b_ ? 1 : 0;
        case Type::Integer: return double(i_);
        case Type::Real: return d_;
        case Type::String: {
            double d = 0;
            return detail::parseNumber(*s_, d) ? d : 0;
        }
        default: return 0;
    }
}

// Integers return exactly; everything else passes through double, so the text "9007199254740993"
// comes back as 9007199254740992.
int64_t Value::asInt64() const {
    if (type_ == Type::Integer) return i_;
    double d = asDouble();
    if (!std::isfinite(d)) return 0;
    // Casting a double outside the int64_t range is undefined. The cut-off lies a little below
    // 2^63 (about 9.223e18), so anything from 9.2e18 up becomes the maximum.
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return int64_t(d);  // towards zero
}

// Clamps instead of wrapping: 5000000000 gives 2147483647 where int has 32 bits.
int Value::asInt() const {
    int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

float Value::asFloat() const { return float(asDouble()); }

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return b_ ? "true" : "false";
        case Type::Integer: return std::to_string(i_);
        case Type::Real: return detail::formatReal(d_);
        case Type::String: return *s_;
        default: return {};
    }
}

const std::vector<uint8_t>& Value::asData() const { return type_ == Type::Data ? *data_ : emptyData(); }
const ValueVector& Value::asArray() const { return type_ == Type::Array ? *arr_ : emptyArray(); }
const ValueMap& Value::asDict() const { return type_ == Type::Dictionary ? *dict_ : emptyDict(); }

// A missing key or a non-dictionary yields the shared null Value, so a chained lookup such as
// v["a"]["b"] needs no checks between steps.
const Value& Value::operator[](const std::string& key) const {
    if (type_ != Type::Dictionary) return nullValue();
    auto it = dict_->find(key);
    return it == dict_->end() ? nullValue() : it->second;
}

const Value& Value::at(size_t i) const {
    if (type_ != Type::Array || i >= arr_->size()) return nullValue();
    return (*arr_)[i];
}

// Tells a key that holds a null Value from an absent one, which operator[] cannot.
bool Value::hasKey(const std::string& key) const { return type_ == Type::Dictionary && dict_->count(key) != 0; }

// Tags must match first, so Integer 1 differs from Real 1.0. Shared payloads compare by content,
// not by pointer.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return b_ == o.b_;
        case Type::Integer: return i_ == o.i_;
        case Type::Real: return d_ == o.d_;
        case Type::String: return *s_ == *o.s_;
        case Type::Data: return *data_ == *o.data_;
        case Type::Array: return *arr_ == *o.arr_;
        case Type::Dictionary: return *dict_ == *o.dict_;
    }
    return false;
}

namespace detail {

bool parseNumber(std::string_view text, double& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // std::from_chars accepts no leading plus sign, so it is skipped here.
    if (*first == '+') ++first;
    double v = 0;
    auto r = std::from_chars(first, last, v);
    // The whole trimmed text must be a number: "12px" stops early and is refused, leaving out
    // untouched.
    if (r.ec != std::errc() || r.ptr != last) return false;
    out = v;
    return true;
}

// Picks the numbers out of any surrounding text: "{{1,2},{3,-4}}" gives 1, 2, 3, -4.
std::vector<double> numbersIn(std::string_view text) {
    std::vector<double> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        char c = *p;
        bool starts = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+';
        if (!starts) {
            ++p;
            continue;
        }
        if (c == '+') ++p;
        double v = 0;
        auto r = std::from_chars(p, end, v);
        if (r.ec == std::errc() && r.ptr > p) {
            out.push_back(v);
            p = r.ptr;
        } else {
            // Without this step a lone "-" would hold the loop on the same character for ever.
            ++p;
        }
    }
    return out;
}

std::string formatReal(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    // A value that came from a float is written as that float's shortest form (0.3, not 0.30000001).
    float f = float(v);
    std::to_chars_result r;
    if (double(f) == v)
        r = std::to_chars(buf, buf + sizeof buf, f);
    else
        r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // Keeps a whole real distinct from an integer: 2 becomes "2.0", while "1e+20" already shows
    // its kind.
    if (s.find_first_of(".eE") == std::string::npos && s.find("inf") == std::string::npos) s += ".0";
    return s;
}

}  // namespace detail

}  // namespace engine
