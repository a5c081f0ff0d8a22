#pragma once
// Property-list values: what level files, the text file, atlases and particle files are made of.
// Reads are forgiving: asking a value for a type it does not hold gives that type's default
// (numeric reads accept integers, reals, booleans and numeric strings), and a missing key gives a null value.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value final {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Real, String, Data, Array, Dictionary };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(int64_t v);
    Value(unsigned v);
    Value(double v);
    Value(float v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    static Value data(std::vector<uint8_t> bytes);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;  // numbers are formatted under the C locale
    const std::vector<uint8_t>& asData() const;
    const ValueVector& asArray() const;  // empty for non-arrays
    const ValueMap& asDict() const;      // empty for non-dictionaries

    // Dictionary lookup: a null value when this is no dictionary or the key is missing.
    const Value& operator[](const std::string& key) const;
    // Array element: a null value when out of range.
    const Value& at(size_t i) const;
    bool hasKey(const std::string& key) const;

    bool operator==(const Value& o) const;

private:
    Type type_ = Type::Null;
    bool b_ = false;
    int64_t i_ = 0;
    double d_ = 0;
    std::shared_ptr<const std::string> s_;
    std::shared_ptr<const std::vector<uint8_t>> data_;
    std::shared_ptr<const ValueVector> arr_;
    std::shared_ptr<const ValueMap> dict_;
};

namespace plist {
// Reads a property list (XML or binary) found through the file search path. A missing, empty,
// truncated or malformed file, or one whose root is not a dictionary, gives an empty dictionary and
// one log line naming the file.
ValueMap readDictionary(const std::string& fileName);
// The same from bytes in memory; `what` names the source in the log line.
ValueMap parseDictionary(const void* bytes, size_t size, const std::string& what);
// Parses any root value; null on failure.
Value parse(const void* bytes, size_t size, const std::string& what);
// Serialises a value as an XML property list.
std::string toXml(const Value& root);
}  // namespace plist

}  // namespace engine
