// A review at 1600 x 960 shows what a player sees there: the larger picture set and text rasterised
// at twice the size, so hard edges stay hard, where the 800 x 480 picture stretched twice is soft.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "crosshair/Runner.h"
#include "engine/Director.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<float> luma;  // 0..255, rows top to bottom
    float at(int x, int y) const { return luma[size_t(y) * w + x]; }
};

Picture load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w, p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.luma.push_back(0.299f * row[4 * x] + 0.587f * row[4 * x + 1] + 0.114f * row[4 * x + 2]);
    }
    SDL_FreeSurface(s);
    return p;
}

// Twice the size, filtered as a window stretches it (bilinear).
Picture doubled(const Picture& p) {
    Picture d;
    d.w = p.w * 2, d.h = p.h * 2;
    d.luma.resize(size_t(d.w) * d.h);
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const float sx = std::clamp((x + 0.5f) / 2 - 0.5f, 0.0f, float(p.w - 1));
            const float sy = std::clamp((y + 0.5f) / 2 - 0.5f, 0.0f, float(p.h - 1));
            const int x0 = int(sx), y0 = int(sy), x1 = std::min(x0 + 1, p.w - 1), y1 = std::min(y0 + 1, p.h - 1);
            const float fx = sx - x0, fy = sy - y0;
            const float top = p.at(x0, y0) * (1 - fx) + p.at(x1, y0) * fx;
            const float bottom = p.at(x0, y1) * (1 - fx) + p.at(x1, y1) * fx;
            d.luma[size_t(y) * d.w + x] = top * (1 - fy) + bottom * fy;
        }
    return d;
}

// Pixels on a hard edge: a step of more than 60 (of 255) to the next pixel across or down.
long hardEdgePixels(const Picture& p) {
    long n = 0;
    for (int y = 0; y + 1 < p.h; ++y)
        for (int x = 0; x + 1 < p.w; ++x)
            if (std::abs(p.at(x + 1, y) - p.at(x, y)) > 60 || std::abs(p.at(x, y + 1) - p.at(x, y)) > 60) ++n;
    return n;
}

struct Shots {
    fs::path dir;
    Shots() {
        std::string t = (fs::temp_directory_path() / "crosshair-large-XXXXXX").string();
        dir = mkdtemp(t.data());
    }
    ~Shots() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The start screen and a level started from it, headless at `size`.
    bool take(const std::string& size) {
        const fs::path out = dir / size;
        fs::create_directories(out);
        // Shots are written under the shot folder, by paths relative to it.
        std::ofstream(dir / (size + ".txt")) << "90 shot " << size << "/start.png\n"
                                             << "230 tap 400 101\n700 shot " << size << "/battle.png\n710 quit\n";
        const std::string cmd = std::string("\"") + CROSSHAIR_EXE + "\" --headless --seed 3 --window " + size +
                                " --shot-dir \"" + dir.string() + "\" --save-dir \"" +
                                (dir / ("save" + size)).string() + "\" --script \"" + (dir / (size + ".txt")).string() +
                                "\" > /dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
};

}  // namespace

TEST(LargeWindow, ShotsAt1600x960AreSharperThanTheStandardOnesStretched) {
    if (!crosshair::haveGame()) GTEST_SKIP() << "the game is not built";
    Shots shots;
    ASSERT_TRUE(shots.take("800x480"));
    ASSERT_TRUE(shots.take("1600x960"));
    for (const char* screen : {"start.png", "battle.png"}) {
        SCOPED_TRACE(screen);
        const Picture standard = load((shots.dir / "800x480" / screen).string());
        const Picture large = load((shots.dir / "1600x960" / screen).string());
        ASSERT_EQ(standard.w, 800);
        ASSERT_EQ(large.w, 1600);
        ASSERT_EQ(large.h, 960);
        const long stretched = hardEdgePixels(doubled(standard)), sharp = hardEdgePixels(large);
        // Measured: 2.3 times as many on the start screen, 9 times in the battle.
        EXPECT_GT(sharp, stretched * 3 / 2)
            << "hard-edge pixels: " << sharp << " at 1600x960, " << stretched << " in the 800x480 shot stretched";
    }
}

// Another shape keeps the design's: 1200 x 500 shows the 800 x 480 area at 500 / 480 between black bars
// (the standard picture set: 1.04 pixels a point), the battle's round buttons round.
TEST(LargeWindow, AWideWindowShowsTheDesignAreaBetweenBlackBars) {
    if (!crosshair::haveGame()) GTEST_SKIP() << "the game is not built";
    Shots shots;
    ASSERT_TRUE(shots.take("1200x500"));
    for (const char* screen : {"start.png", "battle.png"}) {
        SCOPED_TRACE(screen);
        const Picture p = load((shots.dir / "1200x500" / screen).string());
        ASSERT_EQ(p.w, 1200);
        ASSERT_EQ(p.h, 500);
        const int bar = (1200 - 833) / 2;  // 183
        long lit = 0;
        for (int y = 0; y < p.h; y += 7) {
            EXPECT_EQ(p.at(bar - 2, y), 0) << "left bar, row " << y;
            EXPECT_EQ(p.at(1200 - bar + 1, y), 0) << "right bar, row " << y;
            lit += p.at(bar + 3, y) > 0;
            lit += p.at(1200 - bar - 4, y) > 0;
        }
        EXPECT_GT(lit, 100);  // the area reaches the bars on both sides
    }
}

// Which picture set a frame gets: the larger one only once the design area itself is drawn at more
// than 1.25 pixels a point, whatever the frame's other side.
TEST(LargeWindow, TheLargerSetGoesByTheDesignAreasOwnScale) {
    struct Case {
        float w, h;
        int set;
    };
    const Case cases[] = {{800, 480, 1},  {1200, 500, 1},  {1000, 1000, 1}, {1001, 1000, 2},
                          {1600, 960, 2}, {1920, 1080, 2}, {3000, 600, 1},  {1366, 768, 2}};
    for (const Case& c : cases) {
        const float scale = engine::Letterbox::fit({c.w, c.h}, {800, 480}).scale;
        EXPECT_EQ(engine::TextureCache::contentScaleFor(scale), c.set) << c.w << "x" << c.h;
    }
}
