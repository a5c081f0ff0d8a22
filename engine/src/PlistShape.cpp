// The shape of a property list, checked before libplist builds its tree: how deep it nests, whether a
// binary list's objects are sound, and whether each integer fits in 64 bits. libplist recurses once per
// level and checks a binary list's cycles along the whole path, so a deep list costs it a crash or
// quadratic time; these checks run in one pass over the bytes and keep no stack of their own beyond the
// allowed depth.

#include <cstring>
#include <limits>

#include "Internal.h"

namespace engine::detail {

namespace {

// The XML is scanned the way libplist reads it: a double quote inside a tag, a processing instruction
// or a DOCTYPE hides what follows up to the next double quote; comments end at the first "-->", CDATA
// at the first "]]>". Whatever libplist would refuse may be refused here too.
class XmlScanner {
public:
    XmlScanner(std::string_view s, size_t maxDepth) : s_(s), maxDepth_(maxDepth) {}

    bool run(std::string& why, std::string& rewritten) {
        size_t depth = 0;
        while (i_ < s_.size()) {
            const size_t lt = s_.find('<', i_);
            if (lt == std::string_view::npos) break;
            i_ = lt + 1;
            if (i_ >= s_.size()) break;
            const char c = s_[i_];
            if (c == '?') {
                if (!skipPast("?>", true)) break;
            } else if (startsWith("!--")) {
                i_ += 3;
                if (!skipPast("-->", false)) break;
            } else if (startsWith("![CDATA[")) {
                if (!skipPast("]]>", false)) break;
            } else if (startsWith("!DOCTYPE")) {
                if (!skipDoctype()) break;
            } else if (c == '!') {
                why = "unknown markup <!";
                return false;
            } else if (c == '/') {
                if (depth > 0) --depth;
                if (!skipTo(">", true)) break;
                ++i_;
            } else {
                const size_t nameAt = i_;
                while (i_ < s_.size() && !std::strchr(" \r\n\t<>", s_[i_])) ++i_;
                const std::string_view name = s_.substr(nameAt, i_ - nameAt);
                if (!skipTo("<>", true) || s_[i_] != '>') break;  // libplist refuses it
                const bool empty = s_[i_ - 1] == '/';
                ++i_;
                if (empty) continue;
                if (++depth > maxDepth_) {
                    why = "nested deeper than " + std::to_string(maxDepth_) + " levels";
                    return false;
                }
                if (name == "integer" && !checkInteger(lt, why, rewritten)) return false;
            }
        }
        if (!rewritten.empty()) rewritten.append(s_.substr(copied_));
        return true;
    }

private:
    bool startsWith(std::string_view p) const { return s_.substr(i_, p.size()) == p; }

    // Moves i_ to the next character of `chars`, outside double quotes when `quotes`; false at the end.
    bool skipTo(const char* chars, bool quotes) {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (quotes && c == '"') {
                const size_t q = s_.find('"', i_ + 1);
                if (q == std::string_view::npos) return false;
                i_ = q + 1;
                continue;
            }
            if (std::strchr(chars, c)) return true;
            ++i_;
        }
        return false;
    }

    bool skipPast(std::string_view end, bool quotes) {
        while (i_ < s_.size()) {
            if (quotes && s_[i_] == '"') {
                const size_t q = s_.find('"', i_ + 1);
                if (q == std::string_view::npos) return false;
                i_ = q + 1;
                continue;
            }
            if (startsWith(end)) {
                i_ += end.size();
                return true;
            }
            ++i_;
        }
        return false;
    }

    bool skipDoctype() {
        i_ += 8;
        if (!skipTo("[>", true)) return false;
        if (s_[i_] == '>') {
            ++i_;
            return true;
        }
        return skipPast("]>", true);
    }

    // An integer literal (as libplist reads it: a sign, then base 10, 0x hexadecimal or 0 octal) that
    // does not fit in 64 bits would come back wrapped or saturated (1e23 as -1): the element is
    // replaced by an infinite real, which readers refuse as out of range. Content that is more than a
    // literal (a comment, CDATA) is refused.
    bool checkInteger(size_t elementAt, std::string& why, std::string& rewritten) {
        const size_t lt = s_.find('<', i_);
        if (lt == std::string_view::npos) return true;  // libplist refuses it
        if (lt + 1 >= s_.size() || s_[lt + 1] != '/') {
            why = "markup inside an <integer>";
            return false;
        }
        std::string_view t = s_.substr(i_, lt - i_);
        while (!t.empty() && std::strchr(" \t\r\n", t.front())) t.remove_prefix(1);
        while (!t.empty() && std::strchr(" \t\r\n", t.back())) t.remove_suffix(1);
        bool negative = false;
        if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
            negative = t[0] == '-';
            t.remove_prefix(1);
        }
        unsigned base = 10;
        if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
            base = 16;
            t.remove_prefix(2);
        } else if (t.size() > 1 && t[0] == '0') {
            base = 8;
        }
        const uint64_t limit = negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
        uint64_t v = 0;
        bool over = false;
        for (char c : t) {
            unsigned d = c >= '0' && c <= '9'   ? unsigned(c - '0')
                         : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                : 99;
            if (d >= base) break;  // libplist stops at the first character that is not a digit
            if (v > (limit - d) / base) {
                over = true;
                break;
            }
            v = v * base + d;
        }
        if (!over) return true;
        const size_t close = s_.find('>', lt);
        if (close == std::string_view::npos) return true;
        rewritten.append(s_.substr(copied_, elementAt - copied_));
        rewritten.append(negative ? "<real>-1e999</real>" : "<real>1e999</real>");
        copied_ = close + 1;
        i_ = close + 1;
        return true;
    }

    std::string_view s_;
    size_t maxDepth_;
    size_t i_ = 0;
    size_t copied_ = 0;  // bytes of s_ already in `rewritten`
};

uint64_t readBE(const uint8_t* p, unsigned n) {
    uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// A binary list: a header, objects, an offset table and a 32-byte trailer.
class BinaryScanner {
public:
    BinaryScanner(const uint8_t* p, size_t n, size_t maxDepth) : p_(p), n_(n), maxDepth_(maxDepth) {}

    bool run(std::string& why) {
        if (n_ < 8 + 32) return fail(why, "too short for a binary list");
        end_ = n_ - 32;
        const uint8_t* trailer = p_ + end_;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        count_ = readBE(trailer + 8, 8);
        const uint64_t top = readBE(trailer + 16, 8);
        tableAt_ = readBE(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || tableAt_ < 8 || tableAt_ >= end_)
            return fail(why, "bad trailer");
        if (count_ == 0 || count_ > (end_ - tableAt_) / offsetSize_ || top >= count_)
            return fail(why, "bad offset table");
        for (uint64_t i = 0; i < count_; ++i)
            if (!checkObject(i, why)) return false;
        return checkDepth(top, why);
    }

private:
    static bool fail(std::string& why, std::string what) {
        why = std::move(what);
        return false;
    }

    bool offsetOf(uint64_t index, uint64_t& at) const {
        at = readBE(p_ + tableAt_ + index * offsetSize_, offsetSize_);
        return at >= 8 && at < end_;
    }

    // The element count of an object at `at` (marker low nibble, or an integer object after it) and
    // where its contents start.
    bool countOf(uint64_t at, uint64_t& count, uint64_t& start) const {
        count = p_[at] & 0xF;
        start = at + 1;
        if (count != 0xF) return true;
        if (start >= end_ || (p_[start] >> 4) != 0x1) return false;
        const unsigned bytes = 1u << (p_[start] & 0xF);
        if (bytes > 8 || start + 1 + bytes > end_) return false;
        count = readBE(p_ + start + 1, bytes);
        start += 1 + bytes;
        return true;
    }

    // libplist asserts (aborts) when it hands out a string with a NUL byte inside; an integer of 16
    // bytes that does not fit in 64 bits would come back cut.
    bool checkObject(uint64_t index, std::string& why) const {
        uint64_t at = 0;
        if (!offsetOf(index, at)) return fail(why, "object outside the list");
        const unsigned kind = p_[at] >> 4;
        if (kind == 0x1 && (p_[at] & 0xF) == 4) {
            if (at + 1 + 16 > end_) return fail(why, "truncated integer");
            if (readBE(p_ + at + 1, 8) != 0 || readBE(p_ + at + 9, 8) > uint64_t(std::numeric_limits<int64_t>::max()))
                return fail(why, "integer out of range");
            return true;
        }
        if (kind != 0x5 && kind != 0x6) return true;  // ASCII or UTF-16 string
        uint64_t len = 0, start = 0;
        if (!countOf(at, len, start)) return fail(why, "bad string length");
        const uint64_t unit = kind == 0x6 ? 2 : 1;
        if (len > (end_ - start) / unit) return fail(why, "string outside the list");
        for (uint64_t k = 0; k < len; ++k) {
            const bool zero = unit == 1 ? p_[start + k] == 0 : (p_[start + 2 * k] == 0 && p_[start + 2 * k + 1] == 0);
            if (zero) return fail(why, "NUL inside a string");
        }
        return true;
    }

    // The references an array or dictionary holds (a dictionary's keys, then its values).
    bool childrenOf(uint64_t index, uint64_t& first, uint64_t& n) const {
        n = 0;
        uint64_t at = 0;
        offsetOf(index, at);
        const unsigned kind = p_[at] >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true;
        uint64_t count = 0;
        if (!countOf(at, count, first)) return false;
        const uint64_t refs = kind == 0xD ? 2 : 1;
        if (count > (end_ - first) / refSize_ / refs) return false;
        n = count * refs;
        return true;
    }

    // Depth-first from the top object with an explicit stack no deeper than the bound; every object's
    // depth and size (as libplist expands it: a shared object is copied at every reference) are
    // remembered, so shared objects are walked once and the time stays linear.
    bool checkDepth(uint64_t top, std::string& why) {
        constexpr uint32_t kOpen = std::numeric_limits<uint32_t>::max();
        std::vector<uint32_t> depth(size_t(count_), 0);  // 0: not seen; kOpen: on the path
        std::vector<uint64_t> nodes(size_t(count_), 0);
        struct Frame {
            uint64_t index, first, n, next, nodes;
            uint32_t deepest;
        };
        std::vector<Frame> path;
        const std::string tooDeep = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        auto push = [&](uint64_t index) {
            Frame f{index, 0, 0, 0, 1, 0};
            if (!childrenOf(index, f.first, f.n)) return fail(why, "bad array or dictionary");
            depth[index] = kOpen;
            path.push_back(f);
            return path.size() <= maxDepth_ || fail(why, tooDeep);
        };
        auto add = [&](Frame& f, uint32_t d, uint64_t n) {
            f.deepest = std::max(f.deepest, d);
            f.nodes += n;
            return f.nodes <= kMaxBinaryNodes || fail(why, "more than " + std::to_string(kMaxBinaryNodes) + " values");
        };
        if (!push(top)) return false;
        while (!path.empty()) {
            Frame& f = path.back();
            if (f.next == f.n) {
                const Frame done = f;
                depth[done.index] = done.deepest + 1;
                nodes[done.index] = done.nodes;
                path.pop_back();
                if (!path.empty() && !add(path.back(), done.deepest + 1, done.nodes)) return false;
                continue;
            }
            const uint64_t child = readBE(p_ + f.first + f.next * refSize_, refSize_);
            ++f.next;
            if (child >= count_) return fail(why, "reference to no object");
            if (depth[child] == kOpen) return fail(why, "an object contains itself");
            if (depth[child] != 0) {
                if (path.size() + depth[child] > maxDepth_) return fail(why, tooDeep);
                if (!add(f, depth[child], nodes[child])) return false;
                continue;
            }
            if (!push(child)) return false;
        }
        return true;
    }

    static constexpr uint64_t kMaxBinaryNodes = uint64_t(1) << 20;

    const uint8_t* p_;
    size_t n_, maxDepth_;
    uint64_t end_ = 0, tableAt_ = 0, count_ = 0;
    unsigned offsetSize_ = 0, refSize_ = 0;
};

}  // namespace

bool xmlPlistShapeIsSafe(std::string_view xml, size_t maxDepth, std::string& why, std::string& rewritten) {
    rewritten.clear();
    return XmlScanner(xml, maxDepth).run(why, rewritten);
}

bool binaryPlistShapeIsSafe(const uint8_t* bytes, size_t size, size_t maxDepth, std::string& why) {
    return BinaryScanner(bytes, size, maxDepth).run(why);
}

}  // namespace engine::detail
