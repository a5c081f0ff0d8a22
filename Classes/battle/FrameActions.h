#pragma once
// Actions over sprite-frame names: the scene side of the rules' frame tables.

#include <string>
#include <vector>

#include "battle/rules/Frames.h"
#include "engine/engine.h"

namespace battle {

// Plays the named frames at `seconds` each, `loops` times; missing frames are skipped (and logged by
// the frame cache).
engine::Animate* animateFrames(const std::vector<std::string>& frames, float seconds, int loops = 1);
inline engine::Animate* animateFrames(const FrameAnimation& a) {
    return animateFrames(a.frames, a.frameSeconds, a.loops);
}

// A sequence with a call-back at its end.
engine::Sequence* then(engine::FiniteTimeAction* first, std::function<void()> next);
// Waits, then calls back.
engine::Sequence* after(float seconds, std::function<void()> next);

}  // namespace battle
