// Writes the large hostile seeds the fuzz targets are run on once each (too large to keep in the source
// tree or to mutate): lists nested far deeper than the readers allow, XML and binary, a list larger
// than the size bound, and objects shared so often that expanding them would never end.
// Usage: make_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::string deepXml(size_t levels) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key>" + repeat("<array>", levels) +
           repeat("</array>", levels) + "</dict></plist>";
}

void be(std::string& b, uint64_t v, unsigned n) {
    for (unsigned i = n; i-- > 0;) b += char((v >> (8 * i)) & 0xff);
}

// Object 0: {"a": object 2}; 1: "a"; 2..: arrays, each holding `refs` references to the next.
std::string deepBinary(size_t arrays, unsigned refs) {
    std::string b = "bplist00";
    std::vector<uint64_t> at;
    at.push_back(b.size());
    b += char(0xD1);
    be(b, 1, 4);
    be(b, 2, 4);
    at.push_back(b.size());
    b += "\x51"
         "a";
    for (size_t i = 0; i < arrays; ++i) {
        at.push_back(b.size());
        const unsigned n = i + 1 == arrays ? 0 : refs;
        b += char(0xA0 | n);
        for (unsigned r = 0; r < n; ++r) be(b, 2 + i + 1, 4);
    }
    const uint64_t table = b.size();
    for (uint64_t o : at) be(b, o, 4);
    b += std::string(6, '\0');
    b += char(4);
    b += char(4);
    be(b, at.size(), 8);
    be(b, 0, 8);
    be(b, table, 8);
    return b;
}

bool write(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"xml_deep_175000.plist", deepXml(175000)},
        {"xml_deep_dicts_100000.plist",
         "<plist><dict>" + repeat("<key>k</key><dict>", 100000) + repeat("</dict>", 100000) + "</plist>"},
        {"binary_deep_90000.plist", deepBinary(90000, 1)},
        {"binary_shared_64.plist", deepBinary(64, 2)},
        {"xml_huge_9MiB.plist",
         "<plist><dict><key>a</key><string>" + std::string(9u << 20, 'x') + "</string></dict></plist>"},
        {"xml_2MiB_of_keys.plist",
         "<plist><dict>" + repeat("<key>k</key><integer>1</integer>", (2u << 20) / 32) + "</dict></plist>"},
    };
    for (const auto& [name, bytes] : seeds)
        if (!write(dir + "/" + name, bytes)) {
            std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", dir.c_str(), name.c_str());
            return 1;
        }
    return 0;
}
