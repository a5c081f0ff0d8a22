// Small scenes drawn headless into the software renderer, checked at known pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine_sdl/SdlShot.h"
#include "engine_sdl/SdlTextRasterizer.h"

using namespace engine;
using engine::sdl::SoftwareCanvas;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

Texture2D* solid(int w, int h, Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture2D::createWithPixels(w, h, std::move(px), "solid");
}

bool near(Color4B a, Color4B b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

#define EXPECT_COLOR(canvas, x, y, want)                                                                            \
    do {                                                                                                            \
        const Color4B got_ = (canvas).pixelAtDesign((x) + 0.5f, (y) + 0.5f);                                        \
        EXPECT_TRUE(near(got_, want)) << "at design (" << (x) << ", " << (y) << "): got " << str(got_) << ", want " \
                                      << str(want);                                                                 \
    } while (0)

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::shared().resetForTesting();
        root_ = Node::create();
        root_->setContentSize(Size(800, 480));
    }
    void TearDown() override {
        root_ = nullptr;
        canvas_.reset();
        Director::shared().resetForTesting();
        AutoreleasePool::shared().drain();
    }
    SoftwareCanvas& canvas(int w = 800, int h = 480) {
        if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>(w, h);
        return *canvas_;
    }
    void draw() {
        canvas().drawNode(*root_);
        ASSERT_TRUE(canvas().ok());
    }
    Sprite* addSprite(Texture2D* t, Vec2 pos, int z = 0) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(pos);
        root_->addChild(s, z);
        return s;
    }

    RefPtr<Node> root_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(RenderTest, AnchorPlacesTheSpriteAndHigherZDrawsOnTop) {
    Sprite* red = addSprite(solid(100, 100, kRed), {100, 100}, 2);
    red->setAnchorPoint(Vec2(0, 0));                                    // covers x 100..200, y 100..200
    Sprite* green = addSprite(solid(100, 100, kGreen), {200, 200}, 1);  // centred: 150..250
    (void)green;
    draw();
    EXPECT_COLOR(canvas(), 101, 101, kRed);
    EXPECT_COLOR(canvas(), 98, 101, kBlack);   // left of the anchor
    EXPECT_COLOR(canvas(), 101, 98, kBlack);   // below it
    EXPECT_COLOR(canvas(), 175, 175, kRed);    // overlap: z 2 over z 1
    EXPECT_COLOR(canvas(), 240, 240, kGreen);  // green alone
    EXPECT_COLOR(canvas(), 252, 240, kBlack);
}

TEST_F(RenderTest, EqualZKeepsTheOrderOfAddingAndNegativeZGoesUnderTheParent) {
    Sprite* parent = addSprite(solid(100, 100, kBlue), {400, 240});
    Sprite* under = Sprite::createWithTexture(solid(200, 20, kRed));
    under->setPosition(50, 50);  // parent space: centre of the parent
    parent->addChild(under, -1);
    addSprite(solid(40, 40, kGreen), {600, 240});
    addSprite(solid(40, 40, kRed), {600, 240});  // added later, same z: on top
    draw();
    EXPECT_COLOR(canvas(), 400, 240, kBlue);  // the child with z -1 is under its parent
    EXPECT_COLOR(canvas(), 320, 240, kRed);   // ...but shows where the parent does not cover
    EXPECT_COLOR(canvas(), 600, 240, kRed);
}

// A 40 x 20 picture (quadrants: top left red, top right blue, bottom left green, bottom right white)
// stored in an atlas turned 90 degrees clockwise, at (4, 6).
TEST_F(RenderTest, RotatedFrameIsTurnedBackWhenDrawn) {
    const int W = 40, H = 20, ax = 4, ay = 6, TW = 64, TH = 64;
    std::vector<uint8_t> px(size_t(TW) * TH * 4, 0);
    auto quadrant = [&](int ox, int oyTop) {
        const bool left = ox < W / 2, top = oyTop < H / 2;
        return top ? (left ? kRed : kBlue) : (left ? kGreen : kWhite);
    };
    for (int oy = 0; oy < H; ++oy)
        for (int ox = 0; ox < W; ++ox) {
            // Turning clockwise: the original's top-left corner goes to the stored top-right corner.
            const int sx = ax + (H - 1 - oy), sy = ay + ox;
            const Color4B c = quadrant(ox, oy);
            uint8_t* p = &px[(size_t(sy) * TW + sx) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    Texture2D* atlas = Texture2D::createWithPixels(TW, TH, std::move(px), "atlas");
    SpriteFrame* frame = SpriteFrame::create(atlas, Rect(ax, ay, W, H), true, Vec2(), Size(W, H));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(W, H));
    s->setScale(4);  // 160 x 80 on screen, centred at (400, 240)
    s->setPosition(400, 240);
    root_->addChild(s);
    draw();
    EXPECT_COLOR(canvas(), 340, 270, kRed);
    EXPECT_COLOR(canvas(), 460, 270, kBlue);
    EXPECT_COLOR(canvas(), 340, 210, kGreen);
    EXPECT_COLOR(canvas(), 460, 210, kWhite);
    EXPECT_COLOR(canvas(), 400, 285, kBlack);  // 80 high, not 160
}

TEST_F(RenderTest, BarAtHalfFillsFromItsMidpoint) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solid(200, 20, kGreen)));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(400, 240);  // x 300..500
    root_->addChild(bar);
    draw();
    EXPECT_COLOR(canvas(), 302, 240, kGreen);
    EXPECT_COLOR(canvas(), 397, 240, kGreen);
    EXPECT_COLOR(canvas(), 403, 240, kBlack);
    EXPECT_COLOR(canvas(), 490, 240, kBlack);
}

TEST_F(RenderTest, OpacityTintAndAdditiveBlending) {
    Sprite* half = addSprite(solid(50, 50, kWhite), {100, 100});
    half->setOpacity(128);
    Sprite* tinted = addSprite(solid(50, 50, kWhite), {200, 100});
    tinted->setColor(Color3B(255, 0, 0));
    // One picture for both, so only the blend mode tells the two draws apart.
    Texture2D* white = solid(50, 50, kWhite);
    addSprite(solid(60, 60, kGreen), {300, 100}, -1);  // the normal draw must cover it
    addSprite(white, {300, 100})->setColor(Color3B(200, 0, 0));
    Sprite* glow = addSprite(white, {300, 100}, 1);
    glow->setColor(Color3B(0, 0, 200));
    glow->setBlendMode(BlendMode::Additive);
    draw();
    EXPECT_COLOR(canvas(), 100, 100, Color4B(128, 128, 128, 255));
    EXPECT_COLOR(canvas(), 200, 100, kRed);
    EXPECT_COLOR(canvas(), 300, 100, Color4B(200, 0, 200, 255));
}

TEST_F(RenderTest, ColourLayerFillsItsBox) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
    layer->setPosition(10, 20);
    root_->addChild(layer);
    draw();
    EXPECT_COLOR(canvas(), 12, 22, kBlue);
    EXPECT_COLOR(canvas(), 108, 68, kBlue);
    EXPECT_COLOR(canvas(), 112, 22, kBlack);
    EXPECT_COLOR(canvas(), 12, 72, kBlack);
}

TEST_F(RenderTest, DesignAreaKeepsItsShapeBetweenBlackBarsAndNothingSpillsOntoThem) {
    addSprite(solid(1200, 480, kGreen), {400, 240});  // wider than the screen: x -200..1000
    addSprite(solid(100, 100, kRed), {600, 120});     // x 550..650, y 70..170
    SoftwareCanvas& c = canvas(1200, 500);            // 833 x 500 in the middle, bars of 183 beside it
    draw();
    const float k = 500.0f / 480.0f, left = (1200 - 800 * k) / 2;
    auto px = [&](float x, float y) { return c.pixel(int(left + x * k), int((480 - y) * k)); };
    EXPECT_TRUE(near(px(600, 120), kRed));
    EXPECT_TRUE(near(px(553, 120), kRed));
    EXPECT_TRUE(near(px(546, 120), kGreen));
    EXPECT_TRUE(near(px(600, 167), kRed));
    EXPECT_TRUE(near(px(600, 173), kGreen));
    EXPECT_TRUE(near(px(2, 240), kGreen));  // the area's own edge
    EXPECT_TRUE(near(px(798, 240), kGreen));
    EXPECT_TRUE(near(c.pixel(int(left) - 3, 250), kBlack));  // the bars
    EXPECT_TRUE(near(c.pixel(10, 250), kBlack));
    EXPECT_TRUE(near(c.pixel(1200 - int(left) + 3, 250), kBlack));
    EXPECT_TRUE(near(c.pixel(1190, 10), kBlack));
    // The canvas reads design points through the same letterbox.
    EXPECT_TRUE(near(c.pixelAtDesign(600, 120), kRed));
}

// A picture of the larger set filling a 1600 x 960 output: SDL's software rasteriser gets it in pieces
// small enough for its integer arithmetic, so both halves of the quad show the right texels.
TEST_F(RenderTest, AFullWindowPictureOfTheLargerSetDrawsWhole) {
    // Four colour bands across, 1600 x 960 pixels shown as 800 x 480 points.
    const Color4B bands[4] = {kRed, kGreen, kBlue, kWhite};
    std::vector<uint8_t> px(size_t(1600) * 960 * 4);
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 1600; ++x) {
            const Color4B c = bands[x / 400];
            uint8_t* p = &px[(size_t(y) * 1600 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    Texture2D* t = Texture2D::createWithPixels(1600, 960, std::move(px), "backdrop");
    t->setContentSize(Size(800, 480));
    addSprite(t, {400, 240});
    SoftwareCanvas& c = canvas(1600, 960);
    draw();
    for (int y : {20, 470, 940})  // near the top, across the quad's diagonal, near the bottom
        for (int band = 0; band < 4; ++band) {
            const int x = band * 400 + 200;
            EXPECT_TRUE(near(c.pixel(x, y), bands[band])) << "pixel (" << x << ", " << y << "): " << str(c.pixel(x, y));
        }
}

TEST_F(RenderTest, OneCallPerRunOfSameTextureAndBlend) {
    Texture2D* a = solid(8, 8, kRed);
    Texture2D* b = solid(8, 8, kGreen);
    for (int i = 0; i < 10; ++i) addSprite(a, {float(20 + i * 10), 20}, 0);
    draw();
    EXPECT_EQ(canvas().sink().geometryCalls(), 1u);
    for (int i = 0; i < 10; ++i) addSprite(i % 2 ? a : b, {float(20 + i * 10), 60}, 1);
    draw();
    EXPECT_EQ(canvas().sink().geometryCalls(), 11u);
    EXPECT_EQ(canvas().sink().uploadedCount(), 2u);
}

TEST_F(RenderTest, ChangedPixelsAreUploadedAgain) {
    Texture2D* t = solid(20, 20, kRed);
    addSprite(t, {100, 100});
    draw();
    EXPECT_COLOR(canvas(), 100, 100, kRed);
    std::vector<uint8_t> blue(20 * 20 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = 255, blue[i + 3] = 255;
    t->replacePixels(20, 20, std::move(blue));
    draw();
    EXPECT_COLOR(canvas(), 100, 100, kBlue);
}

TEST_F(RenderTest, UploadsDieWithTheirPicture) {
    {
        RefPtr<Texture2D> t = solid(20, 20, kRed);
        Sprite* s = addSprite(t, {100, 100});
        draw();
        EXPECT_EQ(canvas().sink().uploadedCount(), 1u);
        s->removeFromParent();
        AutoreleasePool::shared().drain();
    }
    AutoreleasePool::shared().drain();
    EXPECT_EQ(canvas().sink().uploadedCount(), 0u);
    draw();  // nothing stale is drawn or freed twice
    EXPECT_COLOR(canvas(), 100, 100, kBlack);
}

class LabelRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        setTextRasterizer(std::make_shared<engine::sdl::SdlTextRasterizer>());
    }
    void TearDown() override {
        RenderTest::TearDown();
        setTextRasterizer(nullptr);
    }
    // The bounding box of lit pixels inside a design rectangle.
    Rect ink(const Rect& r) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                if (canvas().pixelAtDesign(x + 0.5f, y + 0.5f).r > 128) {
                    minX = std::min(minX, float(x));
                    maxX = std::max(maxX, float(x + 1));
                    minY = std::min(minY, float(y));
                    maxY = std::max(maxY, float(y + 1));
                }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
};

TEST_F(LabelRenderTest, TextSitsInItsBoxAsAligned) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float wantX;  // -1: left edge, 0: centre, 1: right edge of the ink against the box
        float wantY;  // 1: top, 0: centre, -1: bottom
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, -1, 1},
        {TextHAlignment::Center, TextVAlignment::Center, 0, 0},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1, -1},
    };
    const Rect box(200, 100, 400, 200);
    for (const Case& c : cases) {
        root_->removeAllChildren();
        LabelTTF* label = LabelTTF::create("HHHH", "DejaVu Sans", 40, box.size, c.h, c.v);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(box.origin);
        root_->addChild(label);
        draw();
        const Rect got = ink(Rect(150, 50, 500, 300));
        SCOPED_TRACE("case h=" + std::to_string(int(c.h)) + " v=" + std::to_string(int(c.v)));
        ASSERT_GT(got.size.width, 60);  // something was drawn
        if (c.wantX < 0) {
            EXPECT_NEAR(got.minX(), box.minX(), 6);
        }
        if (c.wantX == 0) {
            EXPECT_NEAR(got.midX(), box.midX(), 3);
        }
        if (c.wantX > 0) {
            EXPECT_NEAR(got.maxX(), box.maxX(), 6);
        }
        // Capital H sits between the baseline and the cap height: allow for the line's ascent and descent.
        if (c.wantY > 0) {
            EXPECT_NEAR(got.maxY(), box.maxY(), 14);
        }
        if (c.wantY == 0) {
            EXPECT_NEAR(got.midY(), box.midY(), 6);
        }
        if (c.wantY < 0) {
            EXPECT_NEAR(got.minY(), box.minY(), 14);
        }
        EXPECT_GE(got.minX(), box.minX());
        EXPECT_LE(got.maxX(), box.maxX());
        EXPECT_GE(got.minY(), box.minY());
        EXPECT_LE(got.maxY(), box.maxY());
    }
}

TEST_F(LabelRenderTest, LabelColourTintsWhiteText) {
    LabelTTF* label = LabelTTF::create("█████", "DejaVu Sans", 40);
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B(0, 255, 0));
    label->setPosition(400, 240);
    root_->addChild(label);
    draw();
    EXPECT_COLOR(canvas(), 400, 240, kGreen);
}

}  // namespace

namespace {

// A picture whose every texel names its own column and row: red = x mod 256, blue = 40 * (x / 256),
// green = y mod 256 (rows under 256 only).
Texture2D* coordinates(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x % 256), p[1] = uint8_t(y % 256), p[2] = uint8_t(40 * (x / 256)), p[3] = 255;
        }
    return Texture2D::createWithPixels(w, h, std::move(px), "coordinates");
}

}  // namespace

// The two triangles of a large quad must meet: each output pixel shows the texel under it, within a
// texel, on both sides of the diagonal (the software renderer used to shift one triangle's picture
// against the other's by several pixels along a seam across the 1200-point backdrops).
TEST_F(RenderTest, LargeQuadsHaveNoSeam) {
    struct Case {
        const char* name;
        int w, h;
        Vec2 pos;  // of the sprite's centre
        float scale;
    };
    const Case cases[] = {
        {"backdrop 1200 x 240, centred", 1200, 240, {400, 240}, 1},
        {"backdrop 1200 x 240, scrolled", 1200, 240, {537, 250}, 1},
        {"backdrop 1200 x 240, scaled up", 1200, 240, {400, 240}, 2},
        {"screen-wide quad", 800, 240, {400, 240}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root_->removeAllChildren();
        Sprite* s = addSprite(coordinates(c.w, c.h), c.pos);
        s->setScale(c.scale);
        draw();
        // Output pixel (px, py), top-left origin, to the texel drawn there.
        const float left = c.pos.x - c.w * c.scale / 2, top = 480 - (c.pos.y + c.h * c.scale / 2);
        int wrong = 0;
        std::string first;
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 800; ++px) {
                const float tx = (px + 0.5f - left) / c.scale, ty = (py + 0.5f - top) / c.scale;
                // Away from the quad's edges, where the texel is clear.
                if (tx < 2 || ty < 2 || tx > c.w - 2 || ty > c.h - 2) continue;
                const Color4B got = canvas().pixel(px, py);
                const float gx = float(got.r + 256 * (got.b / 40)), gy = float(got.g);
                if (std::abs(gx - tx) > 1.5f || std::abs(gy - ty) > 1.5f) {
                    if (++wrong <= 3)
                        first += " at (" + std::to_string(px) + "," + std::to_string(py) + ") texel (" +
                                 std::to_string(int(gx)) + "," + std::to_string(int(gy)) + ") want (" +
                                 std::to_string(int(tx)) + "," + std::to_string(int(ty)) + ")";
                }
            }
        EXPECT_EQ(wrong, 0) << first;
    }
}

// A window's sink frees each picture's CPU copy once uploaded, and still draws it frame after frame;
// a picture that keeps its pixels keeps them.
TEST_F(RenderTest, PixelsFreedAfterUploadStillDraw) {
    canvas().sink().setReleasePixelsAfterUpload(true);
    Texture2D* freed = solid(20, 20, kRed);
    Texture2D* kept = solid(20, 20, kGreen);
    kept->setKeepPixels(true);
    addSprite(freed, {100, 100});
    addSprite(kept, {200, 100});
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        EXPECT_COLOR(canvas(), 100, 100, kRed);
        EXPECT_COLOR(canvas(), 200, 100, kGreen);
    }
    EXPECT_FALSE(freed->hasPixels());
    EXPECT_TRUE(kept->hasPixels());
    EXPECT_EQ(freed->getContentSize(), Size(20, 20));
}
