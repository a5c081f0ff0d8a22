// Byte-level decoding for embedded pictures (particle files carry base64 of a gzip'd or plain PNG).

#include <zlib.h>

#include "Internal.h"

namespace engine::detail {

// Takes the standard and the URL-safe alphabet, even mixed, and skips blanks and line breaks. On
// false, out still holds the bytes decoded before the bad character.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+' || c == '-')
            v = 62;
        else if (c == '/' || c == '_')
            v = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return false;
        if (padding) return false;  // data after padding
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // A byte leaves as soon as 8 bits are there. "TQ==" gives 19 and 16: acc is 1232 with 12
        // bits, 1232 >> 4 is 77 ('M'), and the 4 bits left over are dropped at the end.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xff));
        }
    }
    return true;
}

bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit) {
    out.clear();
    if (in.size() < 2) return false;
    z_stream zs{};
    // 15 + 32: accept both gzip and zlib headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    uint8_t buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
        // Checked after each chunk is added, so out may pass limit by up to 16384 bytes before the
        // call fails.
        if (out.size() > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full buffer may mean that more output waits inside zlib, so only a part-filled one
        // with no input left shows that the data ends early.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // truncated
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace engine::detail
