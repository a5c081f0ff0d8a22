/*
 * Expands a one-number format into sprite-frame names, for a range or for a list that may repeat
 * numbers and run backwards.
 */
#include "battle/rules/Frames.h"

#include <cstdio>

namespace battle {

namespace {
std::string format1(const char* format, int n) {
    char name[96];
    // The write is bounded by the buffer, so a longer name would be cut off at 95 characters.
    std::snprintf(name, sizeof name, format, n);
    return name;
}
}  // namespace

std::vector<std::string> numberedFrames(const char* format, int first, int last) {
    std::vector<std::string> frames;
    for (int i = first; i <= last; ++i) frames.push_back(format1(format, i));
    return frames;
}

std::vector<std::string> numberedFrames(const char* format, std::initializer_list<int> numbers) {
    std::vector<std::string> frames;
    for (int i : numbers) frames.push_back(format1(format, i));
    return frames;
}

}  // namespace battle
