#pragma once
// Frame times for the statistics in bounded memory: each time is counted in a bin of one microsecond
// (the report's resolution), so a run of any length keeps at most one counter per distinct microsecond
// seen, and the median and 99th percentile are those of the times themselves, to the microsecond.

#include <cstdint>
#include <map>

namespace crosshair {

class TimingHistogram final {
public:
    void add(double ms);
    uint64_t count() const { return count_; }
    // The p-th percentile (0 to 100) as the list sorted would give it: the element at
    // ceil(p / 100 * n) - 1 (the first for p = 0); 0 when empty. Milliseconds.
    double percentile(double p) const;

private:
    std::map<int64_t, uint64_t> bins_;  // microseconds -> how many times
    uint64_t count_ = 0;
};

}  // namespace crosshair
