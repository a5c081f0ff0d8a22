// The same scene drawn by the window's renderer (the one the game uses, under Xvfb) and by the software
// canvas of headless shots must give the same picture within a small tolerance: the two differ only in
// filtering (the window samples linearly) and rounding along edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine_sdl/SdlShot.h"
#include "engine_sdl/SdlWindow.h"

using namespace engine;

namespace {

// A picture with structure everywhere: smooth gradients and a coarse checker, opaque.
Texture2D* pattern(int w, int h, int seed) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const bool check = ((x / 16) + (y / 16) + seed) % 2;
            p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = check ? 200 : 40, p[3] = 255;
        }
    return Texture2D::createWithPixels(w, h, std::move(px), "pattern" + std::to_string(seed));
}

Texture2D* dot() {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float d = std::hypot(x - 7.5f, y - 7.5f) / 8;
            uint8_t* p = &px[(size_t(y) * 16 + x) * 4];
            p[0] = 255, p[1] = 160, p[2] = 60, p[3] = uint8_t(d >= 1 ? 0 : 255 * (1 - d));
        }
    return Texture2D::createWithPixels(16, 16, std::move(px), "dot");
}

// What the game's screens are made of: a backdrop wider than the screen, cover, sprites scaled,
// turned, faded and tinted, a dimming colour layer and an additive particle fire.
Scene* makeScene() {
    Scene* scene = Scene::create();
    Sprite* backdrop = Sprite::createWithTexture(pattern(1200, 480, 0));
    backdrop->setPosition(437, 240);
    scene->addChild(backdrop);
    Sprite* cover = Sprite::createWithTexture(pattern(900, 200, 1));
    cover->setPosition(400, 100);
    scene->addChild(cover, 1);
    for (int i = 0; i < 12; ++i) {
        Sprite* s = Sprite::createWithTexture(pattern(48, 64, i));
        s->setPosition(float(60 + i * 60), float(200 + (i % 3) * 70));
        s->setScale(1 + 0.1f * float(i % 4));
        s->setRotation(float(i * 17));
        s->setOpacity(uint8_t(255 - i * 10));
        s->setColor(Color3B(255, uint8_t(255 - i * 12), 255));
        scene->addChild(s, 2);
    }
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 40, 90));
    scene->addChild(dim, 3);
    ParticleSystem* fire = ParticleSystem::createWithTotalParticles(120);
    fire->setTexture(dot());
    fire->setBlendAdditive(true);
    fire->setEmissionRate(120);
    fire->setLife(1);
    fire->setSpeed(60);
    fire->setAngleVar(20);
    fire->setStartSize(24);
    fire->setStartColor(Color4F{1, 0.5f, 0.2f, 0.8f});
    fire->setEndColor(Color4F{1, 0.2f, 0, 0});
    fire->setPosition(600, 150);
    fire->setRandomSeed(3);
    scene->addChild(fire, 4);
    return scene;
}

std::vector<uint8_t> readBack(SDL_Renderer* r, int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) px.clear();
    return px;
}

TEST(RendererMatch, WindowAndSoftwareCanvasDrawTheSamePicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Director::shared().resetForTesting();
    sdl::SdlWindow::Options o;
    std::string err;
    auto window = sdl::SdlWindow::open(o, &err);
    ASSERT_TRUE(window) << err;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window->renderer(), &w, &h);
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 480);
    Director::shared().runWithScene(makeScene());
    for (int i = 0; i < 40; ++i) Director::shared().stepFrame();  // the fire burns

    window->draw(Director::shared());
    const std::vector<uint8_t> gl = readBack(window->renderer(), w, h);
    ASSERT_FALSE(gl.empty()) << SDL_GetError();
    sdl::SoftwareCanvas canvas(800, 480);
    canvas.drawScene(Director::shared());
    SDL_Surface* s = canvas.surface();
    std::vector<uint8_t> sw(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&sw[size_t(y) * w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(w) * 4);

    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < gl.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(gl[i + c]) - int(sw[i + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 48) ++far;
    }
    const double mean = sum / double(gl.size() / 4 * 3);
    const double farShare = double(far) / double(gl.size() / 4);
    std::printf("mean difference %.3f per channel, %.4f of pixels far apart\n", mean, farShare);
    EXPECT_LT(mean, 3.0) << "mean difference per channel";
    EXPECT_LT(farShare, 0.03) << "share of pixels that differ by more than 48 in a channel";
    window.reset();
    Director::shared().resetForTesting();
}

}  // namespace
