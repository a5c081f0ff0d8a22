// The update cost of the battle's heaviest frames (see BattleRound.h), the real game driven in-process
// through the test harness, nothing drawn:
//   BM_BlastFrame      the frame in which the grenade blows up and the air strike is called over a full
//                      field of the endless battle: one sample a round
//   BM_BurnFrame       each of the 150 frames after it (up to 59 fires burning, the deaths, the next
//                      releases, the later sweeps)
//   BM_FullFieldFrame  each frame of the full field firing while the hand throws (the 59 before)
// Each iteration's time is that one frame's director step (manual time), the round's set-up untimed.
// Counters: median, 99th percentile and largest of the per-frame samples, in milliseconds. The
// `trace` argument keeps the trace events as the harness does (1) or runs as the runner does without
// --trace (0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BattleRound.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<battlebench::Battle> gBattle;
bool gTrace = false;

battlebench::Battle* battleFor(bool trace) {
    if (!gBattle || gTrace != trace) {
        gBattle.reset();
        gBattle = std::make_unique<battlebench::Battle>(trace);
        gTrace = trace;
    }
    return gBattle->ok() ? gBattle.get() : nullptr;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5));
    return v[i];
}

void report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_BlastFrame(benchmark::State& state) {
    battlebench::Battle* b = battleFor(state.range(0) != 0);
    if (!b) return state.SkipWithError("the game did not start");
    std::vector<double> ms;
    int killed = 0;
    for (auto _ : state) {
        std::string why;
        if (!b->setUp(&why)) return state.SkipWithError(why.c_str());
        const auto t0 = Clock::now();
        const bool blew = b->blast();
        const double t = msSince(t0);
        if (!blew) return state.SkipWithError("the grenade did not blow up in the blast frame");
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        killed = b->fieldAtBlast();
        b->endRound();
    }
    report(state, ms);
    state.counters["field"] = killed;
}

void BM_BurnFrame(benchmark::State& state) {
    battlebench::Battle* b = battleFor(state.range(0) != 0);
    if (!b) return state.SkipWithError("the game did not start");
    std::vector<double> ms;
    int left = 0, mostFires = 0, mostParticles = 0;
    for (auto _ : state) {
        if (left == 0) {
            b->endRound();
            std::string why;
            if (!b->setUp(&why)) return state.SkipWithError(why.c_str());
            if (!b->blast()) return state.SkipWithError("the grenade did not blow up in the blast frame");
            left = battlebench::kBurnFrames;
        }
        const auto t0 = Clock::now();
        b->step();
        const double t = msSince(t0);
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        mostFires = std::max(mostFires, b->fires());
        mostParticles = std::max(mostParticles, b->particles());
        --left;
    }
    b->endRound();
    report(state, ms);
    state.counters["fires_max"] = mostFires;
    state.counters["particles_max"] = mostParticles;
}

void BM_FullFieldFrame(benchmark::State& state) {
    battlebench::Battle* b = battleFor(state.range(0) != 0);
    if (!b) return state.SkipWithError("the game did not start");
    std::vector<double> ms;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            b->endRound();
            std::string why;
            if (!b->setUp(&why)) return state.SkipWithError(why.c_str());
            // Back to the full field with the grenade in the hand: the throw's frames are the samples.
            b->battle()->endGrenadeThrow();
            b->battle()->setShouleiNum(5);
            b->battle()->button_Shoulei_callBack(nullptr);
            left = battlebench::kThrowFrames - 2;
        }
        b->battle()->setXueNum(100);
        const auto t0 = Clock::now();
        b->step();
        const double t = msSince(t0);
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        --left;
    }
    b->endRound();
    report(state, ms);
}

}  // namespace

// Rounds of about 1,100 steps each (most of them the loading screen's): 150 rounds for the blast frame.
BENCHMARK(BM_BlastFrame)
    ->ArgName("trace")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(150)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BurnFrame)->ArgName("trace")->Arg(0)->Iterations(150 * 40)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFieldFrame)
    ->ArgName("trace")
    ->Arg(0)
    ->Iterations(58 * 40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    gBattle.reset();  // the harness puts the engine back before the engine's own objects go
    benchmark::Shutdown();
    return 0;
}
