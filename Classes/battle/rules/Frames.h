#pragma once
// Sprite-frame name series.

#include <initializer_list>
#include <string>
#include <vector>

namespace battle {

// The names `format` (one %d) gives for first to last, in order; empty when last < first.
std::vector<std::string> numberedFrames(const char* format, int first, int last);
// The same names for an explicit list of numbers, in the order given.
std::vector<std::string> numberedFrames(const char* format, std::initializer_list<int> numbers);

}  // namespace battle
