// Menu clicks, the talk blip, the logo sting, dry fire and the win and loss stings.
#include "effects.h"
#include "instruments.h"

namespace soundgen {

namespace {

// A firm switch click: bright tick over a short wooden tock.
Stereo button(Rng& rng) {
  Buf b = silence(0.09);
  mixAt(b, ring({{3200, 0.5f, 0.02f}, {5100, 0.3f, 0.015f}}, 0.04f), 0, 0.7f);
  // The tock starts 4 ms after the tick and rings for 0.07 s, so it ends at 0.074 s, inside the
  // 0.09 s buffer.
  mixAt(b, ring({{620, 0.8f, 0.035f}, {1250, 0.3f, 0.02f}}, 0.07f), 0.004, 0.8f);
  mixAt(b, noiseBurst(rng, 0.01f, 0.0002f, 0.004f, Biquad(BQ::HighPass, 4000, 0.7f)), 0, 0.4f);
  return monoToStereo(b);
}

// Going back: two soft, falling tocks with a little air.
Stereo back(Rng& rng) {
  Buf b = silence(0.18);
  mixAt(b, ring({{540, 0.8f, 0.04f}, {1100, 0.25f, 0.025f}}, 0.07f), 0, 0.8f);
  mixAt(b, ring({{380, 0.8f, 0.05f}, {790, 0.25f, 0.03f}}, 0.09f), 0.06, 0.8f);
  mixAt(b, noiseBurst(rng, 0.12f, 0.02f, 0.06f, Biquad(BQ::BandPass, 1800, 0.8f)), 0, 0.2f);
  return monoToStereo(b);
}

// Radio: squelch, two beeps, squelch.
Stereo talk(Rng& rng) {
  Buf b = silence(0.36);
  // Shared by the squelches and the beeps: the loop at the end runs the finished mix through it in
  // time order, because the filter carries state from one sample to the next.
  Biquad radio(BQ::BandPass, 1800, 0.7f);
  Buf s1 = noiseBurst(rng, 0.05f, 0.002f, 0.04f, Biquad(BQ::BandPass, 2200, 0.9f));
  mixAt(b, s1, 0, 0.4f);
  auto beep = [](float f, float len) {
    Buf x(samples(len));
    for (size_t i = 0; i < x.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      x[i] = std::sin(kTwoPi * f * t) * swellAt(t, 0.005f, len, 0.01f);
    }
    return x;
  };
  // The beeps fill 0.06 to 0.13 s and 0.15 to 0.24 s, and the closing squelch starts at 0.27 s, so
  // short gaps keep the parts distinct.
  mixAt(b, beep(1250, 0.07f), 0.06, 0.5f);
  mixAt(b, beep(1650, 0.09f), 0.15, 0.5f);
  mixAt(b, noiseBurst(rng, 0.06f, 0.002f, 0.05f, Biquad(BQ::BandPass, 2000, 0.9f)), 0.27, 0.3f);
  for (float& x : b) x = softClip(radio(x) * 1.2f);
  return monoToStereo(b);
}

// The hammer falls on an empty chamber.
Stereo dryFire(Rng& rng) {
  Buf b = silence(0.15);
  mixAt(b, ring({{2200, 0.5f, 0.03f}, {3900, 0.4f, 0.025f}, {6400, 0.25f, 0.02f}}, 0.06f), 0, 0.8f);
  mixAt(b, thump(300, 200, 0.01f, 0.05f, 0.001f, 0.03f), 0, 0.3f);
  mixAt(b, noiseBurst(rng, 0.01f, 0.0002f, 0.005f, Biquad(BQ::HighPass, 3000, 0.7f)), 0, 0.4f);
  return monoToStereo(b);
}

// Title sting: a rising whoosh into a heavy metal impact.
Stereo logo(Rng& rng) {
  Buf b = silence(2.2);
  Buf whoosh(samples(0.6));
  Biquad bp(BQ::BandPass, 300, 1.0f);
  for (size_t i = 0; i < whoosh.size(); ++i) {
    const float t = static_cast<float>(i) / kRate, k = t / 0.6f;
    // The centre climbs with the square of k: 300 Hz at the start, 1050 Hz halfway, nearly 3300 Hz
    // at the end. Stepping it every 32 samples saves recomputing the filter for each one.
    if (i % 32 == 0) bp.set(BQ::BandPass, 300 + 3000 * k * k, 1.0f);
    whoosh[i] = bp(rng.noise()) * k * k;
  }
  mixInto(b, whoosh, 0, 0.8f);
  // Partials at uneven ratios (263 / 110 is about 2.4) sound like struck metal rather than a
  // pitched note. The impact layers all start at 0.6 s, just as the whoosh peaks and stops.
  mixAt(b,
        ring({{110, 0.6f, 1.4f}, {263, 0.4f, 1.1f}, {421, 0.3f, 0.9f}, {759, 0.25f, 0.7f}, {1213, 0.15f, 0.5f}}, 1.6f),
        0.6, 0.8f);
  mixAt(b, thump(80, 35, 0.2f, 1.0f, 0.002f, 0.6f), 0.6, 1.0f);
  mixAt(b, noiseBurst(rng, 0.3f, 0.0005f, 0.2f, Biquad(BQ::LowPass, 2500, 0.7f)), 0.6, 0.6f);
  addReverb(b, 0.3f, 1.6f, 0.78f, 0.5f, 0.0f);
  b.resize(samples(2.2));
  return monoToStereo(b);
}

struct Hit {
  float at, len, midi, vel;
};

// Sums the notes into a buffer that starts empty and grows as they are mixed in, so overlapping
// notes form chords and an empty list gives an empty buffer. Only instruments taking pitch, length
// and velocity fit; timpani and cymbal are mixed in directly.
Buf play(Buf (*inst)(float, float, float), const std::vector<Hit>& notes) {
  Buf b;
  for (const Hit& n : notes) mixAt(b, inst(n.midi, n.len, n.vel), n.at);
  return b;
}

// Victory: a rising brass call over a timpani roll, ending on a full major chord.
Stereo win(Rng& rng) {
  Buf b = silence(3.4);
  mixInto(b,
          play(brass, {{0.0f, 0.18f, 67, 0.9f},
                       {0.2f, 0.18f, 72, 0.9f},
                       {0.4f, 0.18f, 76, 0.9f},
                       {0.6f, 0.5f, 79, 1.0f},
                       {1.15f, 0.18f, 76, 0.9f},
                       {1.35f, 1.4f, 79, 1.0f}}),
          0);
  // These join the held 79 of the call above: 60, 72, 76 and 79 spell C major, and the strings add
  // C, G and E below.
  mixInto(b, play(brass, {{1.35f, 1.4f, 72, 0.8f}, {1.35f, 1.4f, 76, 0.8f}, {1.35f, 1.4f, 60, 0.9f}}), 0);
  mixInto(b, play(strings, {{1.35f, 1.5f, 48, 0.8f}, {1.35f, 1.5f, 55, 0.7f}, {1.35f, 1.5f, 64, 0.7f}}), 0);
  // Ten strokes 70 ms apart run from 0.6 to 1.23 s while the velocity climbs from 0.25 to 0.7,
  // leading into the full stroke at 1.35 s.
  for (int i = 0; i < 10; ++i) mixAt(b, timpani(43, 0.25f + 0.05f * i), 0.6 + 0.07 * i);
  mixAt(b, timpani(36, 1.0f), 1.35);
  mixAt(b, cymbal(rng, 0.8f), 1.35);
  addReverb(b, 0.3f, 1.6f, 0.8f, 0.45f, 0.0f);
  b.resize(samples(3.4));
  return monoToStereo(b);
}

// Defeat: a falling minor line over low strings, closed by a dull drum.
Stereo loss(Rng& rng) {
  Buf b = silence(3.6);
  // The line falls A, F, D over a D and A drone, then settles on C sharp (61), the third of the A
  // major chord the strings reach at 1.35 s.
  mixInto(
      b,
      play(brass, {{0.0f, 0.4f, 69, 0.7f}, {0.45f, 0.4f, 65, 0.7f}, {0.9f, 0.4f, 62, 0.7f}, {1.35f, 1.2f, 61, 0.75f}}),
      0);
  mixInto(b,
          play(strings, {{0.0f, 1.3f, 50, 0.7f},
                         {0.0f, 1.3f, 57, 0.6f},
                         {1.35f, 1.8f, 45, 0.7f},
                         {1.35f, 1.8f, 52, 0.6f},
                         {1.35f, 1.8f, 57, 0.5f}}),
          0);
  mixAt(b, timpani(38, 0.9f), 1.35);
  mixAt(b, timpani(33, 0.7f), 2.3);
  (void)rng;
  addReverb(b, 0.35f, 1.7f, 0.8f, 0.5f, 0.0f);
  // The last drum starts at 2.3 s and lasts 1.4 s, so it would run to 3.7 s; this cuts it, and any
  // reverb tail, at 3.6 s.
  b.resize(samples(3.6));
  return monoToStereo(b);
}

}  // namespace

void addUiSounds(std::vector<SoundDef>& out) {
  out.push_back({"button", button, 0.0005f, 0.005f});
  out.push_back({"back", back, 0.0005f, 0.01f});
  out.push_back({"talk", talk});
  out.push_back({"meizidan", dryFire, 0.0005f, 0.01f});
  out.push_back({"logo", logo});
  out.push_back({"win", win, 0.002f, 0.3f});
  out.push_back({"loss", loss, 0.002f, 0.4f});
}

}  // namespace soundgen
