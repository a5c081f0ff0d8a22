// Small synthesis toolkit for the game's sound effects and music.
// All signals are float samples at kRate Hz, nominally in [-1, 1]. Every random
// value comes from Rng, seeded from the sound's name, so a sound renders to the
// same samples on every run and machine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Buf = std::vector<float>;

struct Stereo {
  Buf l, r;
  explicit Stereo(size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
  size_t size() const { return l.size(); }
};

inline size_t samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Deterministic generator (xorshift64*), independent of the C library.
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  static Rng fromName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return Rng(h);
  }
  uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
  }
  // Uniform in [0, 1).
  float uni() { return static_cast<float>((next() >> 40) * (1.0 / 16777216.0)); }
  // Uniform in [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * uni(); }
  // White noise in [-1, 1).
  float noise() { return uni() * 2.0f - 1.0f; }

private:
  uint64_t state_;
};

// Biquad filter (RBJ cookbook), direct form I.
class Biquad {
public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Type t, float freq, float q, float gainDb = 0.0f) { set(t, freq, q, gainDb); }
  void set(Type t, float freq, float q, float gainDb = 0.0f) {
    freq = std::clamp(freq, 10.0f, 0.45f * kRate);
    const float w = kTwoPi * freq / kRate, cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2.0f * q);
    float b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (t) {
      case Type::LowPass:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = b0;
        a0 = 1 + alpha;
        a1 = -2 * cw;
        a2 = 1 - alpha;
        break;
      case Type::HighPass:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = b0;
        a0 = 1 + alpha;
        a1 = -2 * cw;
        a2 = 1 - alpha;
        break;
      case Type::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        a0 = 1 + alpha;
        a1 = -2 * cw;
        a2 = 1 - alpha;
        break;
      case Type::Peak: {
        const float A = std::pow(10.0f, gainDb / 40.0f);
        b0 = 1 + alpha * A;
        b1 = -2 * cw;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * cw;
        a2 = 1 - alpha / A;
        break;
      }
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
  }
  float operator()(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using BQ = Biquad::Type;

// One-pole low-pass; cheap smoothing and darkening.
class OnePole {
public:
  explicit OnePole(float freq = 1000.0f) { set(freq); }
  void set(float freq) { a_ = 1.0f - std::exp(-kTwoPi * freq / kRate); }
  float operator()(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

private:
  float a_ = 0, y_ = 0;
};

// Exponential decay that falls by 60 dB over t60 seconds.
inline float decay(float t, float t60) { return std::exp(-6.9078f * t / t60); }

// Attack-decay envelope: linear rise over attack seconds, then exponential fall.
inline float ad(float t, float attack, float t60) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return decay(t - attack, t60);
}

// Trapezoid envelope with squared edges: up over a, down over r at the end of len seconds.
inline float swellAt(float t, float a, float len, float r) {
  if (t < 0 || t > len) return 0.0f;
  float v = 1.0f;
  if (t < a) v = t / a;
  if (t > len - r) v = std::min(v, (len - t) / r);
  return v * v;
}

inline float softClip(float x) { return std::tanh(x); }

// Adds src into dst starting at sample offset, scaled by gain, growing dst if needed.
inline void mixInto(Buf& dst, const Buf& src, size_t offset, float gain = 1.0f) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

inline void mixAt(Buf& dst, const Buf& src, double seconds, float gain = 1.0f) {
  mixInto(dst, src, samples(seconds), gain);
}

inline void scale(Buf& b, float g) {
  for (float& x : b) x *= g;
}

inline float peak(const Buf& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

// Scales so that the largest sample sits at the given level in dBFS.
inline void normalize(Buf& b, float dbfs = -1.0f) {
  const float p = peak(b);
  if (p > 0) scale(b, std::pow(10.0f, dbfs / 20.0f) / p);
}

// Raised-cosine fades at both ends, in seconds, so an effect starts and stops at zero.
inline void fadeEnds(Buf& b, float inSec, float outSec) {
  const size_t ni = std::min(b.size(), samples(inSec)), no = std::min(b.size(), samples(outSec));
  for (size_t i = 0; i < ni; ++i) b[i] *= 0.5f - 0.5f * std::cos(kPi * i / ni);
  for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * i / no);
}

// Drops the trailing part that stays below the given level (linear), keeping a short margin.
inline void trimTail(Buf& b, float level = 1e-4f) {
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < level) --end;
  b.resize(std::min(b.size(), end + samples(0.01)));
}

// Brings up the quiet body of a sound with sharp transients (reloads, blows):
// normalise, then saturate with the given drive (1 = barely, 3 = firmly).
inline void compress(Buf& b, float drive) {
  normalize(b, 0.0f);
  const float k = 1.0f / std::tanh(drive);
  for (float& x : b) x = std::tanh(drive * x) * k;
}

// Removes any DC offset (one-pole high-pass near 10 Hz).
inline void blockDc(Buf& b) {
  float x1 = 0, y1 = 0;
  for (float& x : b) {
    const float y = x - x1 + 0.9986f * y1;
    x1 = x;
    y1 = y;
    x = y;
  }
}

inline Buf silence(double seconds) { return Buf(samples(seconds), 0.0f); }

// Schroeder reverberator: four parallel combs and two series all-passes.
// `size` stretches the delay lines (1 = small room), `damp` darkens the tail.
class Reverb {
public:
  Reverb(float size, float feedback, float damp, int spread = 0) {
    static constexpr int kComb[4] = {1557, 1617, 1491, 1422};
    static constexpr int kAll[2] = {556, 441};
    for (int i = 0; i < 4; ++i) combs_[i].buf.assign(static_cast<size_t>((kComb[i] + spread) * size), 0.0f);
    for (int i = 0; i < 2; ++i) alls_[i].buf.assign(static_cast<size_t>(kAll[i] + spread / 2), 0.0f);
    fb_ = feedback;
    damp_ = damp;
  }
  float operator()(float x) {
    float out = 0;
    for (auto& c : combs_) {
      float y = c.buf[c.pos];
      c.store = y * (1 - damp_) + c.store * damp_;
      c.buf[c.pos] = x + c.store * fb_;
      if (++c.pos >= c.buf.size()) c.pos = 0;
      out += y;
    }
    for (auto& a : alls_) {
      float b = a.buf[a.pos];
      a.buf[a.pos] = out + b * 0.5f;
      if (++a.pos >= a.buf.size()) a.pos = 0;
      out = b - out;
    }
    return out * 0.25f;
  }

private:
  struct Line {
    Buf buf;
    size_t pos = 0;
    float store = 0;
  };
  Line combs_[4], alls_[2];
  float fb_, damp_;
};

// Adds a reverberated copy (wet) of b, extending it by tail seconds.
inline void addReverb(Buf& b, float wet, float size, float feedback, float damp, float tail) {
  b.resize(b.size() + samples(tail), 0.0f);
  Reverb rv(size, feedback, damp);
  for (float& x : b) x = x + wet * rv(x);
}

// Sum of exponentially decaying sines: the ring of a small metal part.
struct Partial {
  float freq, amp, t60;
};
inline Buf ring(const std::vector<Partial>& parts, float seconds) {
  Buf b(samples(seconds), 0.0f);
  for (const auto& p : parts)
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      b[i] += p.amp * std::sin(kTwoPi * p.freq * t) * decay(t, p.t60);
    }
  return b;
}

// Filtered noise burst with an attack-decay envelope.
inline Buf noiseBurst(Rng& rng, float seconds, float attack, float t60, Biquad filter) {
  Buf b(samples(seconds));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    b[i] = filter(rng.noise()) * ad(t, attack, t60);
  }
  return b;
}

// Sine whose frequency glides exponentially from f0 to f1 over glide seconds.
inline Buf thump(float f0, float f1, float glide, float seconds, float attack, float t60) {
  Buf b(samples(seconds));
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = t < glide ? f0 * std::pow(f1 / f0, t / glide) : f1;
    phase += kTwoPi * f / kRate;
    b[i] = std::sin(phase) * ad(t, attack, t60);
  }
  return b;
}

inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace soundgen
