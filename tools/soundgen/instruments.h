// Synthesised instruments for the music and the win and loss stings. Each
// renders one note of a given length (seconds) into a mono buffer that holds the
// note plus its release.
#pragma once

#include "dsp.h"

namespace soundgen {

// Band-limited sawtooth step (polyBLEP) for phase in [0, 1) and increment dt.
inline float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

class SawOsc {
public:
  explicit SawOsc(float phase = 0) : phase_(phase) {}
  float operator()(float freq) {
    const float dt = freq / kRate;
    const float y = 2.0f * phase_ - 1.0f - polyBlep(phase_, dt);
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return y;
  }

private:
  float phase_;
};

// Sustained note envelope: attack, decay to sustain, release after len.
inline float adsr(float t, float len, float a, float d, float s, float r) {
  if (t < 0) return 0;
  float v;
  if (t < a)
    v = t / a;
  else if (t < a + d)
    v = 1.0f - (1.0f - s) * (t - a) / d;
  else
    v = s;
  if (t > len) v *= std::max(0.0f, 1.0f - (t - len) / r);
  return v;
}

// Brass section: detuned saws through a low-pass that opens on the attack.
inline Buf brass(float midi, float len, float vel = 1.0f) {
  const float rel = 0.15f, f = midiToHz(midi);
  Buf b(samples(len + rel));
  SawOsc o1(0.0f), o2(0.33f), o3(0.71f);
  Biquad lp;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float vib = 1.0f + (t > 0.25f ? 0.004f * std::sin(kTwoPi * 5.2f * t) : 0.0f);
    if (i % 32 == 0) lp.set(BQ::LowPass, 500 + vel * (900 + 2600 * ad(t, 0.05f, 0.6f)), 0.9f);
    const float x = o1(f * vib) + o2(f * vib * 1.004f) + 0.6f * o3(f * vib * 0.996f);
    b[i] = lp(x) * adsr(t, len, 0.04f, 0.2f, 0.75f, rel) * vel * 0.35f;
  }
  return b;
}

// String section: more voices, slower attack, warmer filter.
inline Buf strings(float midi, float len, float vel = 1.0f) {
  const float rel = 0.35f, f = midiToHz(midi);
  Buf b(samples(len + rel));
  SawOsc o[4] = {SawOsc(0.0f), SawOsc(0.27f), SawOsc(0.51f), SawOsc(0.83f)};
  const float det[4] = {1.0f, 1.0035f, 0.9968f, 1.0071f};
  Biquad lp(BQ::LowPass, 2200, 0.7f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float vib = 1.0f + 0.003f * std::sin(kTwoPi * 5.5f * t);
    float x = 0;
    for (int k = 0; k < 4; ++k) x += o[k](f * det[k] * vib);
    b[i] = lp(x) * adsr(t, len, 0.18f, 0.2f, 0.85f, rel) * vel * 0.18f;
  }
  return b;
}

// Short bowed stab for ostinatos.
inline Buf stringStab(float midi, float len, float vel = 1.0f) {
  const float rel = 0.06f, f = midiToHz(midi);
  Buf b(samples(len + rel));
  SawOsc o1(0.1f), o2(0.6f);
  Biquad lp(BQ::LowPass, 2600, 0.7f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    b[i] = lp(o1(f) + o2(f * 1.005f)) * adsr(t, len, 0.008f, 0.08f, 0.6f, rel) * vel * 0.3f;
  }
  return b;
}

// Bass: saw plus a sine an octave down, dark low-pass, plucked envelope.
inline Buf bass(float midi, float len, float vel = 1.0f) {
  const float rel = 0.05f, f = midiToHz(midi);
  Buf b(samples(len + rel));
  SawOsc o;
  Biquad lp;
  float ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % 32 == 0) lp.set(BQ::LowPass, 250 + 900 * ad(t, 0.005f, 0.25f), 1.1f);
    ph += f / kRate;
    const float x = lp(o(f)) + 0.6f * std::sin(kTwoPi * ph);
    b[i] = x * adsr(t, len, 0.005f, 0.15f, 0.7f, rel) * vel * 0.5f;
  }
  return b;
}

inline Buf timpani(float midi, float vel = 1.0f) {
  const float f = midiToHz(midi);
  Buf b = thump(f * 1.15f, f, 0.05f, 1.4f, 0.002f, 1.1f);
  Buf over = thump(f * 1.5f * 1.1f, f * 1.5f, 0.05f, 1.0f, 0.002f, 0.5f);
  mixInto(b, over, 0, 0.4f);
  Rng rng(static_cast<uint64_t>(midi * 1000));
  mixInto(b, noiseBurst(rng, 0.1f, 0.001f, 0.05f, Biquad(BQ::LowPass, 1200, 0.7f)), 0, 0.4f);
  scale(b, vel * 0.8f);
  return b;
}

// A short, dry tom for fills.
inline Buf tom(float midi, float vel = 1.0f) {
  const float f = midiToHz(midi);
  Buf b = thump(f * 1.3f, f, 0.04f, 0.4f, 0.001f, 0.3f);
  Rng rng(static_cast<uint64_t>(midi * 977));
  mixInto(b, noiseBurst(rng, 0.05f, 0.0005f, 0.03f, Biquad(BQ::BandPass, 1800, 0.8f)), 0, 0.3f);
  scale(b, vel * 0.8f);
  return b;
}

inline Buf kick(float vel = 1.0f) {
  Buf b = thump(160, 45, 0.06f, 0.35f, 0.001f, 0.28f);
  scale(b, vel);
  return b;
}

inline Buf snare(Rng& rng, float vel = 1.0f) {
  Buf b = noiseBurst(rng, 0.25f, 0.001f, 0.16f, Biquad(BQ::BandPass, 3500, 0.6f));
  mixInto(b, thump(240, 180, 0.02f, 0.12f, 0.001f, 0.08f), 0, 0.5f);
  scale(b, vel * 0.7f);
  return b;
}

inline Buf hat(Rng& rng, float vel = 1.0f, float t60 = 0.05f) {
  Buf b = noiseBurst(rng, t60 + 0.02f, 0.0005f, t60, Biquad(BQ::HighPass, 7500, 0.7f));
  scale(b, vel * 0.35f);
  return b;
}

inline Buf cymbal(Rng& rng, float vel = 1.0f) {
  Buf b = noiseBurst(rng, 2.0f, 0.002f, 1.8f, Biquad(BQ::HighPass, 5000, 0.5f));
  mixInto(b, ring({{3400, 0.05f, 1.2f}, {5230, 0.04f, 1.0f}, {7110, 0.03f, 0.8f}}, 2.0f), 0);
  scale(b, vel * 0.4f);
  return b;
}

}  // namespace soundgen
