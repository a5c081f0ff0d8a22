// A frame of N sprites: Director::drawScene into the SDL sink, against the same draw list (captured
// once from the engine) sent straight to SDL_RenderGeometry in the same batches. Both draw into an
// 800 x 480 software-rendered surface and wait for the pixels (SDL_RenderFlush).
//
// This measures only what the engine's traversal and batching add over replaying its own triangles;
// the replay is not an independent program, so its ratio says nothing of how the engine compares with
// plain SDL. That comparison is window_bench (an independent raw-SDL drawing, the game's renderer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine_sdl/SdlShot.h"

using namespace engine;

namespace {

Texture2D* picture(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 8), p[1] = uint8_t(y * 8), p[2] = 128;
            p[3] = (x + y) % 7 ? 255 : 0;
        }
    return Texture2D::createWithPixels(w, h, std::move(px), "bench");
}

// A scene of n sprites from two pictures, in runs of 8 (as a battlefield's atlases would give).
Scene* makeScene(int n) {
    Director::shared().resetForTesting();
    Scene* scene = Scene::create();
    Texture2D* a = picture(32, 32);
    Texture2D* b = picture(24, 40);
    uint32_t r = 12345;
    auto next = [&] { return (r = r * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < n; ++i) {
        Sprite* s = Sprite::createWithTexture((i / 8) % 2 ? b : a);
        s->setPosition(float(next() % 800), float(next() % 480));
        s->setRotation(float(next() % 360));
        s->setOpacity(uint8_t(128 + next() % 128));
        scene->addChild(s);
    }
    Director::shared().runWithScene(scene);
    AutoreleasePool::shared().drain();
    return scene;
}

// What the engine sends, kept to replay it straight to SDL.
struct Capture final : RenderSink {
    struct Batch {
        Texture2D* texture;
        BlendMode blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    void drawTriangles(Texture2D* t, const Vertex* v, size_t n, const int* idx, size_t ni, BlendMode blend) override {
        if (batches.empty() || batches.back().texture != t || batches.back().blend != blend)
            batches.push_back({t, blend, {}, {}});
        Batch& b = batches.back();
        const int base = int(b.vertices.size());
        b.vertices.insert(b.vertices.end(), v, v + n);
        if (idx)
            for (size_t i = 0; i < ni; ++i) b.indices.push_back(base + idx[i]);
        else
            for (size_t i = 0; i < n; ++i) b.indices.push_back(base + int(i));
    }
};

void engineFrame(benchmark::State& state) {
    makeScene(int(state.range(0)));
    sdl::SoftwareCanvas canvas;
    for (auto _ : state) canvas.drawScene(Director::shared());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::shared().resetForTesting();
}

// The captured draw list, ready for SDL: pixels (the canvas is the design size), SDL colours.
struct DirectList {
    struct Ready {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Ready> ready;

    explicit DirectList(sdl::SoftwareCanvas& canvas) {
        Capture cap;
        Director::shared().drawScene(cap);
        for (auto& b : cap.batches) {
            Ready r{
                b.texture ? canvas.sink().textureFor(b.texture) : nullptr, sdl::toSdlBlendMode(b.blend), {}, b.indices};
            for (const Vertex& v : b.vertices)
                r.vertices.push_back({{v.x, 480 - v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
            ready.push_back(std::move(r));
        }
    }
    void draw(SDL_Renderer* ren) const {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        for (auto& r : ready) {
            if (r.texture) SDL_SetTextureBlendMode(r.texture, r.blend);
            SDL_RenderGeometry(ren, r.texture, r.vertices.data(), int(r.vertices.size()), r.indices.data(),
                               int(r.indices.size()));
        }
        SDL_RenderFlush(ren);
    }
};

void directFrame(benchmark::State& state) {
    makeScene(int(state.range(0)));
    sdl::SoftwareCanvas canvas;
    DirectList list(canvas);
    for (auto _ : state) list.draw(canvas.renderer());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::shared().resetForTesting();
}

// Engine and direct frames alternately, each timed on its own, so both see the same machine load:
// the "ratio" counter is engine time over direct time.
void pairedRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    makeScene(int(state.range(0)));
    sdl::SoftwareCanvas canvas;
    DirectList list(canvas);
    double engineNs = 0, directNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        canvas.drawScene(Director::shared());
        auto t1 = Clock::now();
        list.draw(canvas.renderer());
        auto t2 = Clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        directNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["ratio"] = directNs > 0 ? engineNs / directNs : 0;
    Director::shared().resetForTesting();
}

BENCHMARK(engineFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(directFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(pairedRatio)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Remembers each run's time per iteration, to print engine / direct at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;   // the median when repeated
    std::map<std::string, double> paired;  // pairedRatio's ratio counter
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.str()))
                times[r.run_name.str()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_.insert(r.run_name.str());
                times[r.run_name.str()] = r.GetAdjustedRealTime();
            }
            if (auto c = r.counters.find("ratio");
                c != r.counters.end() &&
                (r.run_type == Run::RT_Iteration ? !medians_.count(r.run_name.str()) : r.aggregate_name == "median"))
                paired[r.run_name.str()] = c->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // The machine is shared and the two sides differ by little: by default repeat, interleave, and
    // compare medians.
    std::vector<char*> args(argv, argv + argc);
    static char rep[] = "--benchmark_repetitions=5", mix[] = "--benchmark_enable_random_interleaving=true",
                agg[] = "--benchmark_report_aggregates_only=true";
    if (argc == 1) args.insert(args.end(), {rep, mix, agg});
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"100", "500", "2000"}) {
        const auto e = reporter.times.find(std::string("engineFrame/") + n);
        const auto d = reporter.times.find(std::string("directFrame/") + n);
        if (e != reporter.times.end() && d != reporter.times.end() && d->second > 0)
            std::printf("engine over its own replayed triangles, %s sprites: %.3f separately", n,
                        e->second / d->second);
        if (auto p = reporter.paired.find(std::string("pairedRatio/") + n); p != reporter.paired.end())
            std::printf(", %.3f alternating", p->second);
        std::printf(" (traversal and batching overhead; not a raw-SDL comparison)\n");
    }
    benchmark::Shutdown();
    return 0;
}
