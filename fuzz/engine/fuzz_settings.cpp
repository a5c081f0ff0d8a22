// Any bytes found in settings.plist are either read, or moved aside with defaults used (the store then
// writes and reads back a good file), or left exactly as they are while the store runs without saving.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    static bool quiet = (setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    // Never destroyed, so the clean-up at exit can still read it.
    static const std::string& dir = *[] {
        char tmpl[] = "/tmp/fuzz_settings_XXXXXX";
        auto* d = new std::string(mkdtemp(tmpl));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return d;
    }();
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(e.path(), ec);
    std::string file = dir + "/settings.plist";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    UserDefault& ud = UserDefault::shared();
    ud.setStorageDirectory(dir);
    ud.setIntegerForKey("fuzz_marker", int(size));
    if (!ud.saving()) {
        // Left as it is: a flush writes nothing and the bytes are still there.
        if (ud.flush()) abort();
        FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) abort();
        std::string back;
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) back.append(buf, n);
        std::fclose(f);
        if (back != std::string(reinterpret_cast<const char*>(data), size)) abort();
        ud.setStorageDirectory("");
        return 0;
    }
    if (!ud.flush()) abort();
    ud.clearInMemory();
    ud.setStorageDirectory(dir);
    if (ud.getIntegerForKey("fuzz_marker", -1) != int(size)) abort();
    ud.setStorageDirectory("");
    return 0;
}
