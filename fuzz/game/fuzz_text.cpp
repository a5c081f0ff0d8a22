// Any bytes found in "text.plist" give each text as a string or an empty one, never a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/TextPlist.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    // A data folder of one file, read through the game's own lookup. Never destroyed, so the clean-up
    // at exit can still read it.
    static const std::string& dir = *[] {
        char tmpl[] = "/tmp/fuzz_text_XXXXXX";
        auto* d = new std::string(mkdtemp(tmpl));
        engine::FileUtils::shared().setSearchPaths({*d});
        std::atexit([] {
            std::remove((dir + "/text.plist").c_str());
            ::rmdir(dir.c_str());
        });
        return d;
    }();
    if (FILE* f = std::fopen((dir + "/text.plist").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // The keys the game asks for: talks, the loading screen's captions and hints, the hold-on message.
    for (int key : {0, 1003, 1008, 1010, 1035, 1050, 1051, -1}) (void)getStringInPlist(key).size();
    return 0;
}
