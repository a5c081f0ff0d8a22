#pragma once
// Stepping through UTF-8 text, for the text code of this library.

#include <cstddef>
#include <string>

namespace engine::sdl {

// Byte length of the UTF-8 sequence starting at s[i], and its code point in `out`; a malformed byte
// (a stray continuation, a cut or broken sequence) is one byte long and reads as U+FFFD.
inline size_t utf8Length(const std::string& s, size_t i, char32_t* out) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        *out = 0xFFFD;
        return 1;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            *out = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    *out = cp;
    return n;
}

}  // namespace engine::sdl
