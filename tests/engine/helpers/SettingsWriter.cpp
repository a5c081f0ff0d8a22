// Keeps changing and flushing stored settings until it is killed: the other half of the kill test in
// UserDefaultTest.cpp. Each round g sets every key to a value made from g, then flushes; it writes
// "begin g" before the flush and "done g" after it (one line each, unbuffered), so the test knows which
// rounds may be on disk when the kill lands.
//
//   settings_writer DIR
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

void say(const char* what, int g) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%s %d\n", what, g);
    if (::write(STDOUT_FILENO, line, size_t(n)) != n) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::setLogHandler([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    engine::UserDefault& ud = engine::UserDefault::shared();
    ud.setStorageDirectory(argv[1]);
    if (!ud.saving()) return 4;
    // Round g writes "round" = g, "task_%d_score" = g * i, "music" = g odd and "rate" = g / 4.
    for (int g = ud.getIntegerForKey("round", 0) + 1;; ++g) {
        ud.setIntegerForKey("round", g);
        for (int i = 1; i <= 16; ++i) ud.setIntegerForKey("task_" + std::to_string(i) + "_score", g * i);
        ud.setBoolForKey("music", g % 2 == 1);
        ud.setFloatForKey("rate", float(g) / 4);
        say("begin", g);
        if (!ud.flush()) return 5;
        say("done", g);
    }
}
