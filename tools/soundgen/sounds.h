// The catalogue of sounds the generator can render. Each entry is rendered on
// its own (the build runs them in parallel), seeded from its name.
#pragma once

#include "dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct SoundDef {
  std::string name;                    // file stem under sound/, e.g. "ak"
  std::function<Stereo(Rng&)> render;  // mono sounds fill l and r alike
  float fadeIn = 0.002f;               // seconds of raised-cosine fade at the start
  float fadeOut = 0.02f;               // ... and at the end
  bool stereo = false;                 // written as two channels
  bool trimSilence = true;             // drop a silent tail (not for loops, whose length is their rhythm)
};

std::vector<SoundDef> effectSounds();
std::vector<SoundDef> musicSounds();

inline Stereo monoToStereo(Buf b) {
  Stereo s;
  s.r = b;
  s.l = std::move(b);
  return s;
}

}  // namespace soundgen
