// How the engine's bookkeeping grows with the number of nodes or handlers: each case runs at 100, 1,000
// and 10,000, and reports the time per node (or handler), which stays flat when the cost is linear.
//
//   removeFromCallback   N nodes with an action each, all removed by one timer call-back: that step
//   touchDispatch        one touch (down and up) offered to N handlers of mixed priorities
//   touchRegister        N handlers registered and removed again
//   addChildrenOnTop     N children added at rising z-orders, then one visit
//   addChildrenMixed     N children added at random z-orders, then one visit
//   reorderEachStep      one child of N reordered per step, then one visit per step
//   particlesFromFile    N systems made from one particle file

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/RecordingRenderSink.h"
#include "engine/engine.h"

using namespace engine;

namespace {

// kIsRate divides the total by the time taken and kInvert turns the result over: 1,000 items in
// each of 50 iterations, taking 10 ms in all, give 10 ms / 50,000 = 200 ns.
void perItem(benchmark::State& state, int64_t itemsPerIteration) {
    state.SetItemsProcessed(int64_t(state.iterations()) * itemsPerIteration);
    // Seconds per node or handler (printed with its unit prefix: 25n is 25 ns).
    state.counters["per_item"] = benchmark::Counter(double(itemsPerIteration) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Resets the shared director, so that a case does not start with the nodes of the one before. The
// scene is handed to the director before the drain, as the drain would free an object held by the
// pool alone.
Scene* freshScene() {
    Director::shared().resetForTesting();
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    AutoreleasePool::shared().drain();
    return scene;
}

void removeFromCallback(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        // Building the scene and starting its actions stay out of the time; only the step that
        // removes the nodes is measured.
        state.PauseTiming();
        Scene* scene = freshScene();
        std::vector<Node*> nodes;
        for (int i = 0; i < n; ++i) {
            Node* node = Node::create();
            scene->addChild(node);
            node->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
            nodes.push_back(node);
        }
        Director::shared().stepFrame();  // the actions start
        // The call-back holds nodes by reference, so it has to run before this iteration ends. The
        // delay of 0 makes it due in the timed step below.
        scene->scheduleOnce(
            "clear",
            [&](float) {
                // The nodes go while the step that called this is still under way, each with an
                // action still running.
                for (Node* node : nodes) node->removeFromParent();
            },
            0);
        state.ResumeTiming();
        Director::shared().stepFrame();
    }
    perItem(state, n);
    Director::shared().resetForTesting();
}

struct Handler final : TouchDelegate {
    int claims = 0;
    // Each handler counts for itself and claims every seventh touch it is offered, so both the
    // refused and the claimed path are run.
    bool touchBegan(Touch*) override { return ++claims % 7 == 0; }
};

void touchDispatch(benchmark::State& state) {
    const int n = int(state.range(0));
    freshScene();
    // Sized once and not grown afterwards, because the dispatcher is given the addresses of the
    // elements.
    std::vector<Handler> handlers(static_cast<size_t>(n));
    // Spreads the handlers over 11 priorities out of order: i = 0, 1, 2, 3 give 0, 4, 8, 1.
    for (int i = 0; i < n; ++i)
        TouchDispatcher::shared().addTargetedDelegate(&handlers[size_t(i)], (i * 37) % 11, false);
    for (auto _ : state) {
        TouchDispatcher::shared().touchBegan(1, Vec2(10, 10));
        TouchDispatcher::shared().touchEnded(1, Vec2(10, 10));
    }
    perItem(state, n);
    // The handlers are local, so they must be taken off the shared dispatcher before they are
    // destroyed.
    TouchDispatcher::shared().removeAllDelegates();
}

void touchRegister(benchmark::State& state) {
    const int n = int(state.range(0));
    freshScene();
    std::vector<Handler> handlers(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            TouchDispatcher::shared().addTargetedDelegate(&handlers[size_t(i)], (i * 37) % 11, true);
        // Takes off all that was put on, so the next iteration starts from the same state. Both
        // loops are timed, and an item is one handler added and removed.
        for (int i = 0; i < n; ++i) TouchDispatcher::shared().removeDelegate(&handlers[size_t(i)]);
    }
    perItem(state, n);
}

// Shared by the two cases, which differ only in z-order. Making the nodes is timed along with
// adding them.
void addChildren(benchmark::State& state, bool mixed) {
    const int n = int(state.range(0));
    NullRenderSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = freshScene();
        // Starts again at the same value in each iteration, so all of them add the same sequence
        // of z-orders.
        uint32_t r = 99;
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            // A linear congruential step that relies on unsigned wrap-around. The z-order comes
            // from the upper bits, since the low bits of such a generator repeat after short
            // periods.
            r = r * 1103515245u + 12345u;
            // Mixed z-orders lie from 0 to 49. Rising ones are shared by four children each: 0, 0,
            // 0, 0, 1 and so on, up to 2,499 for 10,000 children.
            scene->addChild(Node::create(), mixed ? int((r >> 16) % 50) : i / 4);
        }
        // Timed with the adding, so any sorting put off until the visit is counted as well.
        scene->visit(sink);
        state.PauseTiming();
        Director::shared().resetForTesting();
        state.ResumeTiming();
    }
    perItem(state, n);
}
void addChildrenOnTop(benchmark::State& state) { addChildren(state, false); }
void addChildrenMixed(benchmark::State& state) { addChildren(state, true); }

void reorderEachStep(benchmark::State& state) {
    const int n = int(state.range(0));
    Scene* scene = freshScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < n; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back(), i % 10);
    }
    NullRenderSink sink;
    size_t k = 0;
    for (auto _ : state) {
        // Takes the children in turn. On the first pass child 1 goes from z-order 1 to 7 and child
        // 2 from 2 to 4.
        scene->reorderChild(nodes[k % nodes.size()], int((k * 7) % 10));
        ++k;
        scene->visit(sink);
    }
    // Counts all N children although one is moved, since the visit covers the whole scene.
    perItem(state, n);
    Director::shared().resetForTesting();
}

void particlesFromFile(benchmark::State& state) {
    const int n = int(state.range(0));
    // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char dir[] = "/tmp/scale_bench_XXXXXX";
    if (!mkdtemp(dir)) return;
    const std::string file = std::string(dir) + "/blast.plist";
    {
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n", f);
        const char* keys[] = {"angle",
                              "angleVariance",
                              "duration",
                              "emitterType",
                              "finishColorAlpha",
                              "finishParticleSize",
                              "gravityx",
                              "gravityy",
                              "particleLifespan",
                              "speed",
                              "speedVariance",
                              "startColorAlpha",
                              "startColorRed",
                              "startParticleSize",
                              "sourcePositionVariancex",
                              "sourcePositionVariancey",
                              "tangentialAcceleration"};
        for (const char* k : keys) std::fprintf(f, "<key>%s</key><real>0.5</real>\n", k);
        std::fputs(
            "<key>maxParticles</key><real>60</real>\n<key>blendFuncSource</key><integer>770</integer>\n"
            "<key>blendFuncDestination</key><integer>1</integer>\n</dict></plist>\n",
            f);
        // Closing writes out what is still buffered, so the file is complete before the first
        // system reads it.
        std::fclose(f);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Clears what the last iteration left in the director, outside the time.
        freshScene();
        state.ResumeTiming();
        // The systems are given no parent, and DoNotOptimize keeps the compiler from dropping the
        // unused results. All N read the same file, so whatever the engine saves on repeated reads
        // shows in the figure.
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(ParticleSystem::create(file));
        state.PauseTiming();
        // Frees this iteration's systems, so they do not pile up over the run; untimed, as only
        // the making is measured.
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    perItem(state, n);
    Director::shared().resetForTesting();
    // The file goes first, because rmdir removes only an empty folder.
    unlink(file.c_str());
    rmdir(dir);
}

// Each size is ten times the last, so a quadratic cost shows as a per_item that grows about
// tenfold from one size to the next.
void sizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond); }

}  // namespace

BENCHMARK(removeFromCallback)->Apply(sizes);
BENCHMARK(touchDispatch)->Apply(sizes);
BENCHMARK(touchRegister)->Apply(sizes);
BENCHMARK(addChildrenOnTop)->Apply(sizes);
BENCHMARK(addChildrenMixed)->Apply(sizes);
BENCHMARK(reorderEachStep)->Apply(sizes);
BENCHMARK(particlesFromFile)->Apply(sizes);

BENCHMARK_MAIN();
