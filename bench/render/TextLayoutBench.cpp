// The cost of breaking a label's text into balanced lines, with the real font measuring: the longest
// talk line in the talk's box and an English sentence of the same length in the same box. A label
// lays out its text only when the text, box or scale changes, never per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine_sdl/SdlTextRasterizer.h"

namespace {

engine::TextStyle talkBox() {
    engine::TextStyle s;
    s.fontName = "Thonburi";
    s.fontSize = 22;
    s.dimensions = engine::Size(390, 136);
    return s;
}

void layout(benchmark::State& state, const char* text) {
    engine::sdl::SdlTextRasterizer r;
    const engine::TextStyle style = talkBox();
    r.layoutLines(text, style);  // fonts opened once, as in the game
    for (auto _ : state) benchmark::DoNotOptimize(r.layoutLines(text, style));
}

void chineseTalk(benchmark::State& state) {
    layout(state, "那是生化怪物，子弹对它无效，只有手雷管用！给你五颗，点手雷按钮扔过去！");
}
void englishTalk(benchmark::State& state) {
    layout(state,
           "That is a biochemical monster: bullets do nothing to it, only grenades work. Here are five, throw them!");
}

}  // namespace

namespace {
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
}  // namespace

BENCHMARK(chineseTalk)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK(englishTalk)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
