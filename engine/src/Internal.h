#pragma once
// Helpers shared by the engine's sources; not part of the public API.

#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace engine::detail
