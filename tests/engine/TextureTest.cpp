// Pictures decode headless into straight RGBA8, and the file search path finds them.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "EngineTest.h"

using namespace engine;

namespace {
class TextureTest : public enginetest::EngineTest {};
}  // namespace

TEST_F(TextureTest, PngDecodesToStraightRgbaRowsTopToBottom) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    const uint8_t topLeft[4] = {255, 0, 0, 128}, bottomRight[4] = {0, 0, 255, 255};
    memset(px, 0, size_t(s->pitch) * 2);
    memcpy(px, topLeft, 4);
    memcpy(px + s->pitch + 4, bottomRight, 4);
    ASSERT_EQ(IMG_SavePNG(s, path("p.png").c_str()), 0);
    SDL_FreeSurface(s);
    Texture2D* t = TextureCache::shared().addImage("p.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(2, 2));
    const auto& p = t->getPixels();
    EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 4), std::vector<uint8_t>(topLeft, topLeft + 4));
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 12, p.begin() + 16), std::vector<uint8_t>(bottomRight, bottomRight + 4));
    EXPECT_EQ(TextureCache::shared().addImage("p.png"), t);  // loaded once
}

TEST_F(TextureTest, JpegDecodesHeadless) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xff808080);
    ASSERT_EQ(IMG_SaveJPG(s, path("bg.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    Texture2D* t = TextureCache::shared().addImage("bg.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 30);
    EXPECT_EQ(t->getPixelsHigh(), 20);
}

TEST_F(TextureTest, MissingOrUndecodablePicturesGiveNullAndOneLogLine) {
    writeFile("bad.png", "not a picture at all");
    EXPECT_EQ(TextureCache::shared().addImage("bad.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("none.png"), nullptr);
    EXPECT_EQ(logCount("bad.png"), 1u);
    EXPECT_EQ(logCount("none.png"), 1u);
}

TEST_F(TextureTest, SearchPathIsWalkedInOrder) {
    std::filesystem::create_directories(path("a/play"));
    std::filesystem::create_directories(path("b/play"));
    writePng("b/play/x.png", 3, 3);
    writePng("a/play/y.png", 1, 1);
    writePng("b/play/y.png", 2, 2);
    FileUtils::shared().setSearchPaths({path("a"), path("b")});
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("play/x.png"), path("b/play/x.png"));
    EXPECT_EQ(TextureCache::shared().addImage("play/y.png")->getPixelsWide(), 1);
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("play/z.png"), "");
    EXPECT_EQ(FileUtils::shared().fullPathForFilename(path("b/play/x.png")), path("b/play/x.png"));
    EXPECT_EQ(FileUtils::siblingPath("atlas/ui.plist", "ui.png"), "atlas/ui.png");
    EXPECT_EQ(FileUtils::siblingPath("ui.plist", "ui.png"), "ui.png");
}
