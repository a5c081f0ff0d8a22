#pragma once
// Helpers shared by the engine's sources; not part of the public API.

#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Value.h"

#include <locale.h>

namespace engine::detail {

// Times are compared with this tolerance (seconds), so float durations and steps that should add up
// exactly (120 x 1/60 = 2) do.
constexpr double kTimeEpsilon = 1e-6;

// A float time in seconds as the double it stands for: values within float rounding of a whole number
// of 1/60 s or of milliseconds are snapped to it, so 1/60 f becomes 1/60 and 0.1 f becomes 0.1.
inline double exactSecondsUncached(float s) {
    double d = s;
    for (double den : {60.0, 1000.0}) {
        double n = std::round(d * den);
        if (std::fabs(d * den - n) <= std::fabs(n) * 1e-7 + 1e-9) return n / den;
    }
    return d;
}
// Every action asks for the same step length each frame: remember the last answer.
inline double exactSeconds(float s) {
    static thread_local float lastIn = 0;
    static thread_local double lastOut = 0;
    if (s != lastIn) {
        lastIn = s;
        lastOut = exactSecondsUncached(s);
    }
    return lastOut;
}

// Makes the calling thread use the C locale until the guard goes out of scope.
class CLocaleGuard {
public:
    CLocaleGuard() {
        if (!cLocale()) return;
        previous_ = uselocale(cLocale());
    }
    ~CLocaleGuard() {
        if (previous_) uselocale(previous_);
    }
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;

private:
    static locale_t cLocale() {
        static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c;
    }
    locale_t previous_ = locale_t(0);
};

// Every number in a text such as "{{2, 3},{40.5,50}}", read without regard to the locale.
std::vector<double> numbersIn(std::string_view text);
// One number; false when the text is not wholly a number (spaces around are allowed).
bool parseNumber(std::string_view text, double& out);
// Shortest text that reads back as the same value, under the C locale.
std::string formatReal(double v);

// Decodes base64 (whitespace ignored); false on bad input.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);
// Inflates gzip or zlib data; false when it is neither or is damaged. Output capped at `limit` bytes.
bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit = 64u << 20);

// Property lists nest at most this deep (the root is level 0) and hold at most this many bytes;
// beyond either they are damaged. The bounds are checked before libplist builds its tree.
constexpr int kMaxDepth = 256;
constexpr size_t kMaxPlistBytes = size_t(8) << 20;
// Parses a property list; null with `why` set (one phrase, for a log line) when it is refused.
Value parsePlist(const void* bytes, size_t size, std::string& why);
// The shape checks run before libplist sees the bytes (PlistShape.cpp). An XML list whose integers do
// not fit in 64 bits gets them as infinite reals in `rewritten` (empty when nothing was changed).
bool xmlPlistShapeIsSafe(std::string_view xml, size_t maxDepth, std::string& why, std::string& rewritten);
bool binaryPlistShapeIsSafe(const uint8_t* bytes, size_t size, size_t maxDepth, std::string& why);

// Reads a regular file (never a FIFO, device or folder; a link is followed only with `followLinks`) of
// at most `limit` bytes. False with `err` set to an errno value (EFBIG when larger, EINVAL when not a
// regular file, ELOOP for a link not followed) or to the read's own error.
bool readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, int* err,
                     bool followLinks = true);
// The reason readRegularFile() gave, as a phrase ("larger than 1 MiB", "not a regular file", ...).
std::string readErrorText(int err, size_t limit);

}  // namespace engine::detail
