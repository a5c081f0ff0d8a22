// The generator makes the same bytes every run: two runs over a few pictures, an atlas and a
// particle file agree with each other and with the data the build made.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace arttest;
namespace fs = std::filesystem;

TEST(Determinism, TwoRunsWriteTheSameBytes) {
    const char* only = "^(play/bg3\\.jpg|play/miaozhun\\.png|ui/begin_01\\.png|frames/p3_s\\.png|effect/fire\\.plist)$";
    const std::string outputs[] = {"play/bg3.jpg",    "play/miaozhun.png", "ui/begin_01.png",
                                   "frames/p3_s.png", "frames/p3_s.plist", "effect/fire.plist"};
    std::string dirs[2] = {std::string(ART_SCRATCH_DIR) + "/run1", std::string(ART_SCRATCH_DIR) + "/run2"};
    for (const std::string& d : dirs) {
        fs::remove_all(d);
        fs::create_directories(d);
        std::string cmd = std::string("\"") + ART_GENERATOR + "\" --manifest \"" + ART_MANIFEST + "\" --out \"" + d +
                          "\" --no-sheets --jobs 2 --only '" + only + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    for (const std::string& f : outputs) {
        std::string a = readFile(dirs[0] + "/" + f), b = readFile(dirs[1] + "/" + f);
        ASSERT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f << " differs between two runs";
        EXPECT_TRUE(a == readFile(dataPath(f))) << f << " differs from the built data";
    }
}
