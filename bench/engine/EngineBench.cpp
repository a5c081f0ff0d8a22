// One frame of a busy scene: 1,000 sprites, each running a sequence of moves and a frame animation,
// stepped by the director and drawn into a sink that drops what it is given. And the drawing alone, as
// the scene is (`BM_DrawScene`) and as a window draws it, leaving out what an opaque cover hides
// (`BM_DrawVisible`, with no cover: everything is drawn).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/RecordingRenderSink.h"
#include "engine/engine.h"

using namespace engine;

namespace {

// The busy scene, run by the director.
void buildBusyScene(int sprites) {
    Director& director = Director::shared();
    director.resetForTesting();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Texture2D* sheet = Texture2D::createWithPixels(256, 32, std::vector<uint8_t>(256 * 32 * 4, 255), "sheet");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(SpriteFrame::create(sheet, Rect(float(i) * 32, 0, 32, 32)));
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frames[0]);
        s->setPosition(float(i % 40) * 20, float(i / 40) * 20);
        scene->addChild(s, i % 3);
        s->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)),
                              MoveBy::create(0.5f, Vec2(-10, -10))})));
        s->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f))));
    }
    director.stepFrame();
}

void perNode(benchmark::State& state, int nodes) {
    state.SetItemsProcessed(int64_t(state.iterations()) * nodes);
    state.counters["time_per_node"] = benchmark::Counter(
        double(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameOf1000AnimatedSprites(benchmark::State& state) {
    const int kSprites = int(state.range(0));
    buildBusyScene(kSprites);
    Director& director = Director::shared();
    NullRenderSink sink;
    for (auto _ : state) {
        director.stepFrame();
        director.drawScene(sink);
    }
    benchmark::DoNotOptimize(sink.vertices);
    perNode(state, kSprites);
    director.resetForTesting();
}

template <void (Director::*Draw)(RenderSink&)>
void BM_Draw(benchmark::State& state) {
    const int kSprites = int(state.range(0));
    buildBusyScene(kSprites);
    Director& director = Director::shared();
    NullRenderSink sink;
    for (auto _ : state) (director.*Draw)(sink);
    benchmark::DoNotOptimize(sink.vertices);
    perNode(state, kSprites);
    director.resetForTesting();
}
void BM_DrawScene(benchmark::State& state) { BM_Draw<&Director::drawScene>(state); }
void BM_DrawVisible(benchmark::State& state) { BM_Draw<&Director::drawVisible>(state); }

}  // namespace

BENCHMARK(BM_FrameOf1000AnimatedSprites)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScene)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawVisible)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
