// The engine against an independent raw-SDL program, drawing the same battlefield scene in the same
// window on the renderer the game uses (the window's own flags: accelerated with vsync, else software),
// frames alternated so both see the same machine load.
//
// The scene, from the game's data: the 1200-point backdrop scrolled, nine cover pictures, SPRITES small
// sprites turned, scaled and faded, and four additive fires from the game's particle file. The engine
// side is a Director scene stepped (actions, particles) and drawn into the window's sink; the raw side
// loads the same files itself with SDL_image, keeps its own list of quads, moves them itself and draws
// them with SDL_RenderCopyEx; the fires are the engine's particles (read as plain centre, size, turn
// and colour, so both sides show the same fire), drawn as its own additive SDL_RenderGeometry quads.
//
// Each frame is timed from the start of its update to the end of SDL_RenderPresent: wall time and the
// process's CPU time (the renderer's own threads included). Printed: min and median of each, and the
// engine / raw ratios.
//
//   window_bench DATA_DIR [FRAMES=600] [SPRITES=120] [SHOTS]   (needs a display: run it under xvfb-run)
// With SHOTS, both sides' last frames are also written to SHOTS-engine.png and SHOTS-raw.png.

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "engine/engine.h"
#include "engine_sdl/SdlWindow.h"

using namespace engine;

namespace {

using benchclock::cpuNow;
using benchclock::wallNow;

struct Placed {
    const char* file;
    float x, y;  // centre, design points (origin bottom left)
};
// Cover pictures of the first battlefield (as the battle layer places them).
const Placed kCover[] = {
    {"play/tuceng1.png", 631.5f, 360.5f}, {"play/tuceng2.png", 390, 375},    {"play/tuceng3.png", 884, 406},
    {"play/tuceng4.png", 425.5f, 239.5f}, {"play/tuceng5.png", 55, 272},     {"play/tuceng6.png", 547.5f, 199},
    {"play/tuceng7.png", 985.5f, 163.5f}, {"play/tuceng8.png", 221, 182.5f}, {"play/tuceng9.png", 795.5f, 144.5f},
};
const char* kSmall[] = {"effect/light.png", "ui/hole_01.png", "ui/hole_02.png", "play/miaozhun.png"};
const Vec2 kFires[] = {{150, 120}, {330, 200}, {560, 150}, {700, 260}};
constexpr float kScroll = -200;  // the backdrop and cover moved left by this much (design points)

struct SpriteSpec {
    int picture;
    float x, y, scale, rotation, speed;
    uint8_t opacity;
};

std::vector<SpriteSpec> spriteSpecs(int n) {
    std::vector<SpriteSpec> out;
    uint32_t r = 2024;
    auto next = [&] { return (r = r * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < n; ++i)
        out.push_back({i % 4, float(next() % 800), float(next() % 480), 0.5f + float(next() % 100) / 100.0f,
                       float(next() % 360), 20 + float(next() % 60), uint8_t(128 + next() % 128)});
    return out;
}

// --- the engine's side ---

struct EngineScene {
    std::vector<ParticleSystem*> fires;
    bool build(const std::string& data, int sprites) {
        Director::shared().resetForTesting();  // also clears the search path: set it after
        FileUtils::shared().setSearchPaths({data});
        Scene* scene = Scene::create();
        Node* field = Node::create();
        field->setPosition(kScroll, 0);
        scene->addChild(field);
        Sprite* bg = Sprite::create("play/bg.jpg");
        if (!bg) return false;
        bg->setPosition(600, 240);
        field->addChild(bg);
        for (const Placed& c : kCover)
            if (Sprite* s = Sprite::create(c.file)) {
                s->setPosition(c.x, c.y);
                field->addChild(s, 1);
            }
        for (const SpriteSpec& sp : spriteSpecs(sprites)) {
            Sprite* s = Sprite::create(kSmall[sp.picture]);
            if (!s) return false;
            s->setPosition(sp.x, sp.y);
            s->setScale(sp.scale);
            s->setRotation(sp.rotation);
            s->setOpacity(sp.opacity);
            scene->addChild(s, 2);
            s->runAction(RepeatForever::create(RotateBy::create(360 / sp.speed, 360)));
        }
        for (Vec2 at : kFires) {
            ParticleSystem* p = ParticleSystem::create("effect/fire.plist");
            if (!p) return false;
            p->setPosition(at);
            scene->addChild(p, 3);
            fires.push_back(p);
        }
        Director::shared().runWithScene(scene);
        AutoreleasePool::shared().drain();
        return true;
    }
    unsigned particles() const {
        unsigned n = 0;
        for (auto* p : fires) n += p->getParticleCount();
        return n;
    }
};

// --- the raw side: its own textures, its own quads, its own particles ---

struct RawScene {
    SDL_Renderer* ren = nullptr;
    SDL_Texture* bg = nullptr;
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> cover;
    std::vector<SDL_Texture*> small;
    std::vector<SpriteSpec> sprites;
    SDL_Texture* fire = nullptr;
    struct Particle {
        float x, y, size, rotation;  // design points, degrees clockwise
        SDL_Color color;
    };
    std::vector<Particle> particles;

    SDL_Texture* load(const std::string& data, const char* file) {
        SDL_Texture* t = IMG_LoadTexture(ren, (data + "/" + file).c_str());
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    bool build(SDL_Renderer* r, const std::string& data, int n) {
        ren = r;
        bg = load(data, "play/bg.jpg");
        for (const Placed& c : kCover) {
            SDL_Texture* t = load(data, c.file);
            if (!t) return false;
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            cover.push_back({t, SDL_FRect{c.x + kScroll - w / 2.0f, 480 - c.y - h / 2.0f, float(w), float(h)}});
        }
        for (const char* f : kSmall) small.push_back(load(data, f));
        fire = load(data, "effect/fire.png");
        if (fire) SDL_SetTextureBlendMode(fire, SDL_BLENDMODE_ADD);
        sprites = spriteSpecs(n);
        return bg && fire && std::all_of(small.begin(), small.end(), [](SDL_Texture* t) { return t; });
    }
    // One 1/60 s step: the sprites turn. The fires are the engine's own particles (the same scene),
    // read as plain data: centre, size, turn and colour; the raw side makes its own quads of them.
    void update(const std::vector<ParticleSystem*>& fires) {
        const float dt = 1 / 60.0f;
        for (auto& s : sprites) s.rotation = std::fmod(s.rotation + s.speed * dt, 360.0f);
        particles.clear();
        for (ParticleSystem* sys : fires) {
            const Vec2 origin = sys->convertToWorldSpace({0, 0});
            for (const ParticleSystem::Particle& p : sys->particles()) {
                const Vec2 c = sys->convertToWorldSpace(p.pos) + (p.startPos - origin);
                auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
                particles.push_back({c.x, c.y, p.size, p.rotation,
                                     SDL_Color{ch(p.color.r), ch(p.color.g), ch(p.color.b), ch(p.color.a)}});
            }
        }
    }
    void draw() {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        const SDL_FRect bgRect{kScroll, 0, 1200, 480};
        SDL_RenderCopyF(ren, bg, nullptr, &bgRect);
        for (auto& [t, rect] : cover) SDL_RenderCopyF(ren, t, nullptr, &rect);
        for (const SpriteSpec& s : sprites) {
            SDL_Texture* t = small[size_t(s.picture)];
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            const SDL_FRect dst{s.x - w * s.scale / 2, 480 - s.y - h * s.scale / 2, w * s.scale, h * s.scale};
            SDL_SetTextureAlphaMod(t, s.opacity);
            SDL_RenderCopyExF(ren, t, nullptr, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        v.reserve(particles.size() * 4);
        idx.reserve(particles.size() * 6);
        for (const Particle& p : particles) {
            const int base = int(v.size());
            const float h = p.size / 2, rad = p.rotation * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
            const float cx = p.x, cy = 480 - p.y;                             // SDL's y runs down
            const float corner[4][2] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};  // bottom left first, y down
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k)
                v.push_back({{cx + corner[k][0] * cs - corner[k][1] * sn, cy + corner[k][0] * sn + corner[k][1] * cs},
                             p.color,
                             {uv[k][0], uv[k][1]}});
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
        if (!idx.empty()) SDL_RenderGeometry(ren, fire, v.data(), int(v.size()), idx.data(), int(idx.size()));
    }
};

struct Series {
    std::vector<double> wall, cpu;
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_bench DATA_DIR [FRAMES] [SPRITES]\n");
        return 2;
    }
    const std::string data = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    const int sprites = argc > 3 ? std::atoi(argv[3]) : 120;
    sdl::SdlWindow::Options o;
    o.title = "window_bench";
    std::string err;
    auto window = sdl::SdlWindow::open(o, &err);
    if (!window) {
        std::fprintf(stderr, "window_bench: %s\n", err.c_str());
        return 1;
    }
    RawScene raw;
    if (!raw.build(window->renderer(), data, sprites)) {
        std::fprintf(stderr, "window_bench: cannot load the raw side's pictures from %s\n", data.c_str());
        return 1;
    }
    EngineScene engineScene;
    if (!engineScene.build(data, sprites)) {
        std::fprintf(stderr, "window_bench: cannot build the engine's scene from %s\n", data.c_str());
        return 1;
    }

    Series eng, rawS;
    for (int i = 0; i < 60; ++i) {  // warm up: every texture uploaded, the fires burning
        Director::shared().stepFrame();
        window->draw(Director::shared());
        window->present();
        raw.update(engineScene.fires);
        raw.draw();
        SDL_RenderPresent(window->renderer());
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        const bool engineFirst = i % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool engineSide = (side == 0) == engineFirst;
            const double w0 = wallNow(), c0 = cpuNow();
            if (engineSide) {
                Director::shared().stepFrame();
                window->draw(Director::shared());
                window->present();
            } else {
                raw.update(engineScene.fires);
                raw.draw();
                SDL_RenderPresent(window->renderer());
            }
            Series& s = engineSide ? eng : rawS;
            s.wall.push_back(wallNow() - w0);
            s.cpu.push_back(cpuNow() - c0);
        }
    }
    if (argc > 4) {
        auto save = [&](const std::string& path) {
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
            IMG_SavePNG(out, path.c_str());
            SDL_FreeSurface(out);
        };
        window->draw(Director::shared());
        save(std::string(argv[4]) + "-engine.png");
        raw.update(engineScene.fires);
        raw.draw();
        save(std::string(argv[4]) + "-raw.png");
    }
    std::printf("renderer %s; %d frames each, %d sprites, %u fire particles, 1200-point backdrop, 9 covers\n",
                window->rendererDescription().c_str(), frames, sprites, engineScene.particles());
    auto line = [](const char* what, const Series& s) {
        std::printf("%-8s wall ms/frame min %.3f median %.3f | cpu ms/frame min %.3f median %.3f\n", what,
                    Series::min(s.wall), Series::median(s.wall), Series::min(s.cpu), Series::median(s.cpu));
    };
    line("engine", eng);
    line("raw SDL", rawS);
    std::printf("ratio engine/raw: wall %.3f, cpu %.3f (medians; goal cpu <= 1.05)\n",
                Series::median(eng.wall) / std::max(1e-9, Series::median(rawS.wall)),
                Series::median(eng.cpu) / std::max(1e-9, Series::median(rawS.cpu)));
    Director::shared().resetForTesting();
    window.reset();
    return 0;
}
