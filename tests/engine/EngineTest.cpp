/*
 * Gives each engine test a freshly reset director, a captured log and a temporary folder that is
 * the sole search path, then undoes this afterwards. The file helpers all resolve names inside
 * that folder, so engine code can load by bare name what a test has written. The scene helpers
 * start a scene on demand, and time moves when a test calls steps().
 */
#include "EngineTest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace enginetest {

using namespace engine;

void EngineTest::SetUp() {
    Director::shared().resetForTesting();
    log_.clear();
    setLogHandler([this](const std::string& line) { log_.push_back(line); });
    // mkdtemp overwrites the X characters in place, so this has to be a writable array.
    char tmpl[] = "/tmp/engine_test_XXXXXX";
    char* d = mkdtemp(tmpl);
    ASSERT_NE(d, nullptr);
    dir_ = d;
    FileUtils::shared().setSearchPaths({dir_});
}

void EngineTest::TearDown() {
    Director::shared().resetForTesting();
    // The handler captures this, so it must be gone before the fixture is destroyed.
    setLogHandler(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void EngineTest::steps(int n) {
    for (int i = 0; i < n; ++i) Director::shared().stepFrame();
}

Scene* EngineTest::scene() {
    if (!Director::shared().getRunningScene()) Director::shared().runWithScene(Scene::create());
    return Director::shared().getRunningScene();
}

Node* EngineTest::runningNode() {
    Node* n = Node::create();
    scene()->addChild(n);
    return n;
}

void EngineTest::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream f(path(name), std::ios::binary);
    f << bytes;
}

std::string EngineTest::readFile(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool EngineTest::fileExists(const std::string& name) const {
    struct stat st {};
    return ::stat(path(name).c_str(), &st) == 0;
}

void EngineTest::writePng(const std::string& name, int w, int h, uint32_t rgba) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // Red is the top byte: 0xff000080 becomes 255, 0, 0, 128, the memory order of RGBA32 on either
    // endianness.
    uint8_t px[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    // Rows advance by pitch, which may be larger than w * 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, px, 4);
    ASSERT_EQ(IMG_SavePNG(s, path(name).c_str()), 0);
    SDL_FreeSurface(s);
}

// Counts matching lines, not matches: a line holding the text twice adds one.
size_t EngineTest::logCount(const std::string& containing) const {
    size_t n = 0;
    for (auto& l : log_)
        if (l.find(containing) != std::string::npos) ++n;
    return n;
}

}  // namespace enginetest
