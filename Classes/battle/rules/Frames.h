#pragma once
// Sprite-frame name series and frame animations.

#include <initializer_list>
#include <string>
#include <vector>

namespace battle {

// A frame animation: `frames` at `frameSeconds` each, played `loops` times.
struct FrameAnimation {
    std::vector<std::string> frames;
    float frameSeconds = 0;
    int loops = 1;
    float seconds() const { return frames.size() * frameSeconds * loops; }
};

// The names `format` (one %d) gives for first to last, in order; empty when last < first.
std::vector<std::string> numberedFrames(const char* format, int first, int last);
// The same names for an explicit list of numbers, in the order given.
std::vector<std::string> numberedFrames(const char* format, std::initializer_list<int> numbers);

}  // namespace battle
