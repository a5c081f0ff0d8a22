/*
 * Counts durations in ordered bins of one microsecond and finds a percentile by walking up the
 * bins until the running count reaches its rank.
 */
#include "crosshair/TimingHistogram.h"

#include <algorithm>
#include <cmath>

namespace crosshair {

void TimingHistogram::add(double ms) {
    if (!std::isfinite(ms)) return;
    const double us = std::clamp(std::round(ms * 1000.0), -9.0e15, 9.0e15);
    ++bins_[int64_t(us)];
    ++count_;
}

double TimingHistogram::percentile(double p) const {
    if (count_ == 0) return 0;
    // The rank is rounded up: p = 50 of 5 samples gives 2.5, so the third.
    const uint64_t rank = p > 0 ? uint64_t(std::ceil(p / 100.0 * double(count_))) : 1;
    const uint64_t want = std::clamp<uint64_t>(rank, 1, count_);
    uint64_t seen = 0;
    for (const auto& [us, n] : bins_) {
        seen += n;
        if (seen >= want) return double(us) / 1000.0;
    }
    return double(bins_.rbegin()->first) / 1000.0;
}

}  // namespace crosshair
