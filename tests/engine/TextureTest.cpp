// Pictures decode headless into straight RGBA8, and the file search path finds them.

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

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

// A language's folder is looked in first; pictures already loaded that now come from there (or, going
// back, from the standard set) are reloaded in place at their size in points; one of another size is
// kept, with a log line; a file the language's list promises and lacks is logged once.
TEST_F(TextureTest, ALanguageFolderComesFirstAndLoadedPicturesFollowIt) {
    for (const char* d : {"data/ui", "data/lang/en/ui", "data/hd/ui", "data/lang/en/hd/ui"})
        std::filesystem::create_directories(path(d));
    writePng("data/ui/word.png", 4, 2, 0xff0000ffu);
    writePng("data/lang/en/ui/word.png", 4, 2, 0x00ff00ffu);
    writePng("data/ui/plain.png", 3, 3, 0x0000ffffu);
    writePng("data/ui/sized.png", 4, 4);
    writePng("data/lang/en/ui/sized.png", 5, 5);
    writePng("data/hd/ui/word.png", 8, 4, 0xff0000ffu);
    writePng("data/lang/en/hd/ui/word.png", 8, 4, 0x00ff00ffu);
    FileUtils& files = FileUtils::shared();
    files.setSearchPaths({path("data")});
    TextureCache& cache = TextureCache::shared();
    Texture2D* word = cache.addImage("ui/word.png");
    Texture2D* plain = cache.addImage("ui/plain.png");
    Texture2D* sized = cache.addImage("ui/sized.png");
    ASSERT_TRUE(word && plain && sized);
    word->setKeepPixels(true);
    const uint32_t plainGeneration = plain->getGeneration();
    EXPECT_EQ(word->getPixels()[0], 0xff);

    files.setLanguageFolder("lang/en", {"ui/word.png", "ui/gone.png"});
    EXPECT_EQ(files.getLanguageFolder(), "lang/en/");
    EXPECT_EQ(files.fullPathForFilename("ui/word.png"), path("data/lang/en/ui/word.png"));
    EXPECT_EQ(files.standardPathForFilename("ui/word.png"), path("data/ui/word.png"));
    EXPECT_EQ(files.fullPathForFilename("ui/plain.png"), path("data/ui/plain.png"));
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(files.fullPathForFilename("ui/gone.png"), "");
    EXPECT_EQ(files.fullPathForFilename("ui/gone.png"), "");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("lang/en/ui/gone.png"), std::string::npos) << logLines()[0];

    EXPECT_EQ(cache.reloadMovedFiles(), 1);
    EXPECT_EQ(cache.addImage("ui/word.png"), word);
    EXPECT_EQ(word->getPixels()[0], 0x00);  // green now
    EXPECT_EQ(word->getContentSize(), Size(4, 2));
    EXPECT_EQ(plain->getGeneration(), plainGeneration);
    EXPECT_EQ(sized->getContentSize(), Size(4, 4));  // the other size was refused
    EXPECT_EQ(logLines().size(), 2u);

    // The larger set follows the language too, and back to the standard words.
    cache.setContentScaleFactor(2);
    EXPECT_EQ(word->getPixelsWide(), 8);
    EXPECT_EQ(word->getPixels()[0], 0x00);
    files.setLanguageFolder({});
    EXPECT_EQ(cache.reloadMovedFiles(), 1);
    EXPECT_EQ(word->getPixels()[0], 0xff);
    EXPECT_EQ(word->getPixelsWide(), 8);
    cache.setContentScaleFactor(1);
    // A new search path starts without a language.
    files.setLanguageFolder("lang/en/");
    files.setSearchPaths({path("data")});
    EXPECT_EQ(files.getLanguageFolder(), "");
}

// Pictures too large to hold, or damaged, give null and one log line saying which and why; the size is
// read from the header, so a 12,000 x 12,000 picture is refused without decoding a pixel.
TEST_F(TextureTest, OversizedOrDamagedPicturesAreRefusedWithTheReason) {
    auto pngHeader = [](uint32_t w, uint32_t h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        b += std::string("\0\0\0\x0dIHDR", 8);
        for (uint32_t v : {w, h}) b += std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return b + std::string("\x08\x06\0\0\0", 5) + std::string(64, '\0');
    };
    auto jpegHeader = [](uint16_t w, uint16_t h) {
        return std::string("\xFF\xD8\xFF\xE0\x00\x04\0\0\xFF\xC0\x00\x11\x08", 13) +
               std::string{char(h >> 8), char(h), char(w >> 8), char(w)} + std::string(40, '\0') + "\xFF\xD9";
    };
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xff336699);
    ASSERT_EQ(IMG_SaveJPG(s, path("whole.jpg").c_str(), 90), 0);
    ASSERT_EQ(IMG_SavePNG(s, path("whole.png").c_str()), 0);
    SDL_FreeSurface(s);
    const std::string jpg = readFile("whole.jpg"), png = readFile("whole.png");
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"png 12000 x 12000", pngHeader(12000, 12000), "12000 x 12000 pixels is larger than allowed"},
        {"png 9000 x 10", pngHeader(9000, 10), "larger than allowed"},
        {"jpeg 12000 x 12000", jpegHeader(12000, 12000), "larger than allowed"},
        {"jpeg cut short", jpg.substr(0, jpg.size() / 2), "cut short"},
        {"png cut short", png.substr(0, png.size() / 2), "damaged picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        TextureCache::shared().removeAll();
        writeFile("p.pic", c.bytes);
        EXPECT_EQ(TextureCache::shared().addImage("p.pic"), nullptr);
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("p.pic"), std::string::npos);
        EXPECT_NE(logLines()[0].find(c.says), std::string::npos) << logLines()[0];
    }
    EXPECT_NE(TextureCache::shared().addImage("whole.jpg"), nullptr);
    EXPECT_NE(TextureCache::shared().addImage("whole.png"), nullptr);
}

// A relative folder on the search path finds pictures (it once resolved twice, "d/d/p.png").
TEST_F(TextureTest, RelativeSearchFolderFindsPictures) {
    std::filesystem::create_directories(path("d"));
    writePng("d/p.png", 2, 3);
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    FileUtils::shared().setSearchPaths({"d"});
    Texture2D* t = TextureCache::shared().addImage("p.png");
    ASSERT_EQ(::chdir(cwd), 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsHigh(), 3);
    EXPECT_TRUE(logLines().empty());
}

// Pictures decoded ahead on the loading pool come out of addImage exactly as if decoded there: the
// same pixels, made only when asked for, and the same log lines for the damaged and the missing.
TEST_F(TextureTest, PrefetchedPicturesLoadAsIfDecodedInPlace) {
    FileUtils::shared().setSearchPaths({dir_});
    for (int i = 0; i < 12; ++i) writePng("p" + std::to_string(i) + ".png", 10 + i, 5, 0xff0000ffu + uint32_t(i));
    writeFile("bad.png", "not a picture at all");
    std::vector<std::string> names = {"bad.png", "none.png"};
    for (int i = 0; i < 12; ++i) names.push_back("p" + std::to_string(i) + ".png");
    TextureCache::shared().prefetch(names);
    EXPECT_EQ(TextureCache::shared().prefetchedCount(), 13u);            // the missing one is left to addImage
    EXPECT_EQ(TextureCache::shared().textureForKey("p3.png"), nullptr);  // not loaded until asked for

    for (int i = 11; i >= 0; --i) {  // in any order
        const std::string name = "p" + std::to_string(i) + ".png";
        Texture2D* t = TextureCache::shared().addImage(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->getPixelsWide(), 10 + i);
        RefPtr<Texture2D> direct = TextureCache::decode(FileUtils::shared().getFileData(name), name);
        EXPECT_EQ(t->getPixels(), direct->getPixels()) << name;
    }
    EXPECT_EQ(TextureCache::shared().addImage("bad.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("none.png"), nullptr);
    EXPECT_EQ(logCount("bad.png"), 1u);
    EXPECT_EQ(logCount("none.png"), 1u);
    EXPECT_EQ(TextureCache::shared().prefetchedCount(), 0u);

    // Prefetched but never asked for: dropped, and a later addImage decodes it afresh.
    writePng("late.png", 4, 4);
    TextureCache::shared().prefetch({"late.png", "p0.png"});  // p0 is loaded already
    EXPECT_EQ(TextureCache::shared().prefetchedCount(), 1u);
    TextureCache::shared().dropPrefetched();
    EXPECT_EQ(TextureCache::shared().prefetchedCount(), 0u);
    ASSERT_NE(TextureCache::shared().addImage("late.png"), nullptr);
}

TEST_F(TextureTest, ReleasedPixelsKeepTheSizeUnlessKept) {
    Texture2D* t = Texture2D::createWithPixels(8, 4, std::vector<uint8_t>(8 * 4 * 4, 7));
    t->releasePixels();
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->getContentSize(), Size(8, 4));
    Texture2D* kept = Texture2D::createWithPixels(8, 4, std::vector<uint8_t>(8 * 4 * 4, 7));
    kept->setKeepPixels(true);
    kept->releasePixels();
    EXPECT_TRUE(kept->hasPixels());
}

TEST_F(TextureTest, ARemovedTextureLivesWhileHeldAndLoadsAgainLater) {
    FileUtils::shared().setSearchPaths({dir_});
    writePng("once.png", 6, 3);
    static int freed = 0;
    freed = 0;
    RefPtr<Texture2D> held = TextureCache::shared().addImage("once.png");
    ASSERT_NE(held, nullptr);
    held->setBackendData(&freed, [](void* p) { ++*static_cast<int*>(p); });
    AutoreleasePool::shared().drain();  // the frame it was loaded in is over
    TextureCache::shared().removeTextureForKey("once.png");
    TextureCache::shared().removeTextureForKey("never-loaded.png");
    EXPECT_EQ(TextureCache::shared().textureForKey("once.png"), nullptr);
    EXPECT_EQ(freed, 0);  // a sprite still showing it keeps it
    EXPECT_EQ(held->getPixelsWide(), 6);
    held = nullptr;
    EXPECT_EQ(freed, 1);  // and its upload goes with it
    Texture2D* again = TextureCache::shared().addImage("once.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 6);
    EXPECT_TRUE(again->hasPixels());
}
