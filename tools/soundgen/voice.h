// Source-filter voice: a glottal pulse train (plus breath noise) through four
// formant resonators. Good enough for cries, grunts, breathing and roars; the
// announcer's words come from espeak-ng instead.
#pragma once

#include "dsp.h"

#include <array>
#include <functional>

namespace soundgen {

using Formants = std::array<float, 4>;  // F1..F4, Hz

namespace vowel {
constexpr Formants a{730, 1090, 2440, 3400};
constexpr Formants o{570, 840, 2410, 3300};
constexpr Formants u{300, 870, 2240, 3200};
constexpr Formants e{530, 1840, 2480, 3500};
constexpr Formants i{270, 2290, 3010, 3700};
constexpr Formants uh{640, 1190, 2390, 3400};
constexpr Formants ae{660, 1720, 2410, 3400};
}  // namespace vowel

inline Formants mixVowel(const Formants& x, const Formants& y, float k) {
  Formants r{};
  for (int j = 0; j < 4; ++j) r[j] = x[j] + (y[j] - x[j]) * std::clamp(k, 0.0f, 1.0f);
  return r;
}

inline Formants scaleVowel(const Formants& v, float s) { return {v[0] * s, v[1] * s, v[2] * s, v[3] * s}; }

struct VoiceParams {
  float seconds = 1.0f;
  std::function<float(float)> f0;                                    // pitch over time, Hz
  std::function<float(float)> amp;                                   // loudness envelope over time, 0..1
  std::function<Formants(float)> formants;                           // vocal tract shape over time
  std::function<float(float)> breath = [](float) { return 0.15f; };  // noise share, 0..1
  float jitter = 0.01f;                                              // random pitch wobble, fraction of f0
  float growl = 0.0f;        // amplitude modulation depth of a rough throat, 0..1
  float growlHz = 30.0f;     // rate of that modulation
  float subharmonic = 0.0f;  // share of a half-pitch component (screams, monsters)
  float bandwidth = 1.0f;    // widens the formants (>1 = duller, rougher)
};

inline Buf formantVoice(Rng& rng, const VoiceParams& p) {
  Buf out(samples(p.seconds), 0.0f);
  Biquad res[4];
  const float gains[4] = {1.0f, 0.75f, 0.35f, 0.2f};
  const float bws[4] = {90.0f, 110.0f, 170.0f, 250.0f};
  OnePole tilt(900.0f), jitterLp(12.0f), growlLp(p.growlHz * 1.5f);
  float phase = 0, subPhase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = static_cast<float>(n) / kRate;
    if (n % 64 == 0) {
      const Formants f = p.formants(t);
      for (int j = 0; j < 4; ++j) res[j].set(BQ::BandPass, f[j], f[j] / (bws[j] * p.bandwidth));
    }
    const float f0 = p.f0(t) * (1.0f + p.jitter * 8.0f * jitterLp(rng.noise()));
    phase += f0 / kRate;
    if (phase >= 1.0f) phase -= 1.0f;
    subPhase += 0.5f * f0 / kRate;
    if (subPhase >= 1.0f) subPhase -= 1.0f;
    // Glottal flow derivative approximated by a sharpened, tilted saw.
    float src = tilt(1.0f - 2.0f * phase) * 2.0f;
    src += p.subharmonic * std::sin(kTwoPi * subPhase);
    const float br = p.breath(t);
    const float noise = rng.noise() * (0.6f + 0.4f * (phase < 0.4f ? 1.0f : 0.3f));
    float x = (1.0f - br) * src + br * noise * 1.5f;
    if (p.growl > 0) {
      const float g = 0.5f + 0.5f * std::sin(kTwoPi * p.growlHz * t + 2.0f * growlLp(rng.noise()));
      x *= 1.0f - p.growl + p.growl * g;
    }
    float y = 0;
    for (int j = 0; j < 4; ++j) y += gains[j] * res[j](x);
    out[n] = y * p.amp(t);
  }
  return out;
}

// Envelope helper: rises over a, holds, and falls over r at the end of len seconds.
inline std::function<float(float)> swell(float a, float len, float r, float level = 1.0f) {
  return [=](float t) {
    if (t < 0 || t > len) return 0.0f;
    float v = 1.0f;
    if (t < a) v = t / a;
    if (t > len - r) v = std::min(v, (len - t) / r);
    return level * v * v;
  };
}

}  // namespace soundgen
