// The drawing cost of the battle's heaviest frames (see BattleRound.h) in a window, the engine beside
// an independent raw-SDL drawing of the same frame (RawFrame.h), in the same process and window, on the
// renderer the game uses (the window's own flags: accelerated with vsync, else software). Each
// measured frame is stepped once, then drawn and presented by both sides, the side going first
// alternating frame by frame so both see the same machine load.
//
// Per round: the set-up (nothing drawn), a few undrawn-timed draws of the full field so every picture
// is up, then the blast frame and the FRAMES - 1 frames after it. Each draw is timed from its start
// to the end of SDL_RenderPresent: wall time and the process's CPU time (the renderer's threads
// included). Printed: min, median and 99th percentile of each side, the blast frame's own figures,
// and the engine / raw ratios of the medians.
//
//   battle_window_bench [ROUNDS=5] [FRAMES=60] [SHOTS]   (needs a display: run it under xvfb-run)
// With SHOTS, the first round's blast frame is written by both sides to SHOTS-engine.png and
// SHOTS-raw.png (they should match).

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleRound.h"
#include "BenchClock.h"
#include "RawFrame.h"
#include "crosshair/Runner.h"
#include "engine_sdl/SdlWindow.h"

namespace {

using benchclock::cpuNow;
using benchclock::wallNow;

struct Series {
    std::vector<double> wall, cpu;
    static double pct(std::vector<double> v, double p) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5))];
    }
};

void save(SDL_Renderer* ren, const std::string& path) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    IMG_SavePNG(out, path.c_str());
    SDL_FreeSurface(out);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    const std::string shots = argc > 3 ? argv[3] : "";

    engine::sdl::SdlWindow::Options o;
    o.title = "battle_window_bench";
    std::string err;
    auto window = engine::sdl::SdlWindow::open(o, &err);
    if (!window) {
        std::fprintf(stderr, "battle_window_bench: %s\n", err.c_str());
        return 1;
    }
    SDL_Renderer* ren = window->renderer();
    int failed = 0;
    {
        battlebench::Battle battle;
        if (!battle.ok()) {
            std::fprintf(stderr, "battle_window_bench: the game did not start\n");
            return 1;
        }
        window->syncView(engine::View::shared());
        rawframe::RawFrame raw(ren, crosshair::buildDataDir());
        auto scene = [] { return engine::Director::shared().getRunningScene(); };
        auto drawEngine = [&] {
            window->draw(engine::Director::shared());
            window->present();
        };
        auto drawRaw = [&] {
            raw.draw(scene());
            SDL_RenderPresent(ren);
        };

        Series eng, rawS, engBlast, rawBlast;
        std::vector<double> update;
        int mostDrawn = 0, mostSkipped = 0, mostParticles = 0, mostFires = 0;
        for (int round = 0; round <= rounds; ++round) {  // round 0 warms up: every picture uploaded
            std::string why;
            if (!battle.setUp(&why)) {
                std::fprintf(stderr, "battle_window_bench: %s\n", why.c_str());
                failed = 1;
                break;
            }
            for (int i = 0; i < 3; ++i) {
                drawEngine();
                drawRaw();
            }
            const int count = round == 0 ? battlebench::kBurnFrames : frames;
            for (int f = 0; f < count; ++f) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {}
                const double u0 = wallNow();
                if (f == 0) {
                    if (!battle.blast()) {
                        std::fprintf(stderr, "battle_window_bench: the grenade did not blow up in the blast frame\n");
                        failed = 1;
                        break;
                    }
                } else {
                    battle.step();
                }
                if (round > 0) update.push_back(wallNow() - u0);
                if (round == 1 && f == 0 && !shots.empty()) {
                    window->draw(engine::Director::shared());
                    save(ren, shots + "-engine.png");
                    raw.draw(scene());
                    save(ren, shots + "-raw.png");
                }
                const bool engineFirst = f % 2 == 0;
                for (int side = 0; side < 2; ++side) {
                    const bool engineSide = (side == 0) == engineFirst;
                    const double w0 = wallNow(), c0 = cpuNow();
                    engineSide ? drawEngine() : drawRaw();
                    const double w = wallNow() - w0, c = cpuNow() - c0;
                    if (round == 0) continue;
                    Series& s = engineSide ? eng : rawS;
                    s.wall.push_back(w);
                    s.cpu.push_back(c);
                    if (f == 0) {
                        Series& b = engineSide ? engBlast : rawBlast;
                        b.wall.push_back(w);
                        b.cpu.push_back(c);
                    }
                }
                mostDrawn = std::max(mostDrawn, raw.drawn());
                mostSkipped = std::max(mostSkipped, raw.skipped());
                mostParticles = std::max(mostParticles, battle.particles());
                mostFires = std::max(mostFires, battle.fires());
            }
            battle.endRound();
            if (failed) break;
        }
        if (!failed) {
            std::printf(
                "renderer %s; %d rounds, the blast frame and %d after it each; up to %d fires, %d particles, "
                "%d nodes drawn by the raw side (%d it could not draw)\n",
                window->rendererDescription().c_str(), rounds, frames - 1, mostFires, mostParticles, mostDrawn,
                mostSkipped);
            auto line = [](const char* what, const Series& s) {
                std::printf(
                    "%-14s wall ms min %.3f median %.3f p99 %.3f | cpu ms min %.3f median %.3f p99 %.3f (n=%zu)\n",
                    what, Series::pct(s.wall, 0), Series::pct(s.wall, 50), Series::pct(s.wall, 99),
                    Series::pct(s.cpu, 0), Series::pct(s.cpu, 50), Series::pct(s.cpu, 99), s.wall.size());
            };
            line("engine", eng);
            line("raw SDL", rawS);
            line("engine blast", engBlast);
            line("raw SDL blast", rawBlast);
            std::printf("update (step) ms min %.3f median %.3f p99 %.3f\n", Series::pct(update, 0),
                        Series::pct(update, 50), Series::pct(update, 99));
            auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
                return Series::pct(a, 50) / std::max(1e-9, Series::pct(b, 50));
            };
            std::printf("ratio engine/raw (medians): wall %.3f, cpu %.3f; blast frame: wall %.3f, cpu %.3f\n",
                        ratio(eng.wall, rawS.wall), ratio(eng.cpu, rawS.cpu), ratio(engBlast.wall, rawBlast.wall),
                        ratio(engBlast.cpu, rawBlast.cpu));
        }
    }  // the harness puts the engine back while the window (and its uploads) still stand
    window.reset();
    return failed;
}
