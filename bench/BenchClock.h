#pragma once
// The two clocks the window benchmarks time a frame with, in milliseconds: the wall clock and the
// process's CPU time (every thread of it, the renderer's own included).

#include <time.h>

#include <chrono>

namespace benchclock {

inline double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}
inline double wallNow() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace benchclock
