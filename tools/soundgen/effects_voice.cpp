// Human cries, the player's breathing and the biochemical creatures' voices.
#include "effects.h"
#include "voice.h"

namespace soundgen {

namespace {

// Filled by position in the tables below, so the field order matters. Pitches are in Hz and must
// be above zero, since cry() works with their ratio; len must be above zero too, as it is a
// divisor.
struct CrySpec {
  float len;  // seconds
  float f0Start, f0Peak, f0End;
  Formants from, to;   // vowel at the start and at the end
  float formantScale;  // 1 = adult male, ~1.17 = higher voice
  float rough;         // throat roughness (growl depth)
  float breath;
};

// A cry of pain: a sharp onset, a strained peak, falling away.
Buf cry(Rng& rng, const CrySpec& c) {
  VoiceParams p;
  p.seconds = c.len;
  p.f0 = [c](float t) {
    const float k = t / c.len;
    if (k < 0.15f) return c.f0Start + (c.f0Peak - c.f0Start) * (k / 0.15f);
    // Falls by equal ratios rather than equal steps, as pitch is heard. With a peak of 240 Hz and
    // an end of 120 Hz, the midpoint of the fall is about 170 Hz, not 180.
    return c.f0Peak * std::pow(c.f0End / c.f0Peak, (k - 0.15f) / 0.85f);
  };
  p.amp = [c](float t) {
    const float k = t / c.len;
    if (k < 0.04f) return k / 0.04f;
    // The base must not go negative: a time past c.len would make this NaN.
    return std::pow(1.0f - k, 1.3f);
  };
  p.formants = [c](float t) { return scaleVowel(mixVowel(c.from, c.to, t / c.len), c.formantScale); };
  // Air takes over as the cry dies: a breath of 0.12 has risen to 0.52 by the end.
  p.breath = [c](float t) { return c.breath + 0.4f * (t / c.len); };
  p.jitter = 0.02f;
  p.growl = c.rough;
  p.growlHz = 45;
  p.subharmonic = c.rough * 0.4f;
  Buf b = formantVoice(rng, p);
  addReverb(b, 0.18f, 1.2f, 0.7f, 0.5f, 0.3f);
  return b;
}

// The variant indexes the table unchecked, so it must be 0 to 3; the loop in addVoiceSounds has to
// match the number of rows.
Stereo soldierCry(Rng& rng, int variant) {
  static const CrySpec kCries[4] = {
      {0.75f, 190, 240, 120, vowel::a, vowel::o, 1.0f, 0.3f, 0.12f},
      {0.6f, 220, 260, 150, vowel::uh, vowel::u, 1.0f, 0.4f, 0.15f},
      {0.9f, 170, 215, 105, vowel::ae, vowel::a, 0.97f, 0.25f, 0.1f},
      {0.5f, 240, 280, 170, vowel::a, vowel::uh, 1.03f, 0.5f, 0.2f},
  };
  return monoToStereo(cry(rng, kCries[variant]));
}

// Differs from soldierCry only in its numbers: pitches start at 300 Hz or more, formants are
// scaled up by 1.15 to 1.18 and the throat is less rough. The variant must be 0 to 2.
Stereo higherCry(Rng& rng, int variant) {
  static const CrySpec kCries[3] = {
      {0.8f, 330, 420, 240, vowel::a, vowel::o, 1.17f, 0.15f, 0.12f},
      {0.65f, 360, 450, 280, vowel::e, vowel::a, 1.18f, 0.2f, 0.15f},
      {0.9f, 300, 390, 210, vowel::ae, vowel::u, 1.15f, 0.12f, 0.1f},
  };
  return monoToStereo(cry(rng, kCries[variant]));
}

// The player is hit: a blow to the vest and a clipped grunt.
Stereo playerHit(Rng& rng) {
  Buf b = silence(0.45);
  mixAt(b, thump(120, 60, 0.05f, 0.2f, 0.001f, 0.1f), 0, 0.7f);
  mixAt(b, noiseBurst(rng, 0.1f, 0.001f, 0.05f, Biquad(BQ::LowPass, 1200, 0.7f)), 0, 0.5f);
  CrySpec c{0.22f, 150, 165, 115, vowel::uh, vowel::uh, 1.0f, 0.35f, 0.2f};
  // The grunt follows the blow by 30 ms, so the impact is heard first as its cause.
  mixAt(b, cry(rng, c), 0.03, 0.9f);
  compress(b, 2.0f);
  return monoToStereo(b);
}

// The player goes down: a long groan fading into a last breath.
Stereo playerDeath(Rng& rng) {
  Buf b = silence(2.0);
  CrySpec groan{1.3f, 150, 170, 85, vowel::a, vowel::u, 1.0f, 0.35f, 0.15f};
  mixAt(b, cry(rng, groan), 0, 1.0f);
  VoiceParams p;
  p.seconds = 0.6f;
  p.f0 = [](float) { return 90.0f; };
  // The second argument repeats p.seconds, here and in the breaths below; change the two together
  // or the envelope no longer fits the voice.
  p.amp = swell(0.1f, 0.6f, 0.45f, 0.35f);
  p.formants = [](float) { return vowel::uh; };
  p.breath = [](float) { return 0.95f; };
  // Starts at 1.3 s, exactly when the groan's voice ends, and finishes at 1.9 s, inside the
  // buffer.
  mixAt(b, formantVoice(rng, p), 1.3, 1.0f);
  return monoToStereo(b);
}

// Ragged panting, four breaths in and out. The file is played looping while the
// player's health is low, so it starts and ends in the silence between breaths.
Stereo panting(Rng& rng) {
  // Each cycle holds an inhale from 0.02 to 0.24 s and an exhale from 0.28 to 0.58 s, leaving 0.04
  // s of quiet before the next. No reverb is added, since its tail would fill those gaps and the
  // loop point.
  const float cycle = 0.62f;
  Buf b = silence(4 * cycle);
  for (int i = 0; i < 4; ++i) {
    const float t0 = i * cycle + 0.02f;
    VoiceParams in;
    in.seconds = 0.22f;
    in.f0 = [](float) { return 110.0f; };
    in.amp = swell(0.08f, 0.22f, 0.1f, 0.45f);
    in.formants = [](float) { return vowel::i; };
    in.breath = [](float) { return 0.97f; };
    // Random gains keep the four breaths from sounding like copies.
    mixAt(b, formantVoice(rng, in), t0, rng.range(0.85f, 1.0f));
    VoiceParams ex;
    ex.seconds = 0.3f;
    ex.f0 = [](float t) { return 125.0f - 40.0f * t; };
    ex.amp = swell(0.04f, 0.3f, 0.2f, 1.0f);
    ex.formants = [](float) { return vowel::uh; };
    ex.breath = [](float) { return 0.85f; };
    mixAt(b, formantVoice(rng, ex), t0 + 0.26f, rng.range(0.85f, 1.0f));
  }
  return monoToStereo(b);
}

struct RoarSpec {
  float len, f0a, f0b, f0c;  // pitch at start, middle and end
  Formants from, to;
  float scale, growl, growlHz, breath, sub;
};

// Built like cry(), but with straight pitch slopes, steady breath, more jitter and a distorted
// output. The same limits hold: len above zero and no time past it.
Buf roar(Rng& rng, const RoarSpec& r) {
  VoiceParams p;
  p.seconds = r.len;
  p.f0 = [r](float t) {
    const float k = t / r.len;
    // Both slopes meet at f0b, 40% of the way in. The green roar, 1.8 s long, climbs from 70 to 95
    // Hz by 0.72 s and then sinks to 58 Hz.
    return k < 0.4f ? r.f0a + (r.f0b - r.f0a) * k / 0.4f : r.f0b + (r.f0c - r.f0b) * (k - 0.4f) / 0.6f;
  };
  p.amp = [r](float t) {
    const float k = t / r.len;
    if (k < 0.12f) return k / 0.12f;
    return std::pow(1.0f - k, 0.8f);
  };
  p.formants = [r](float t) { return scaleVowel(mixVowel(r.from, r.to, t / r.len), r.scale); };
  p.breath = [r](float) { return r.breath; };
  p.jitter = 0.04f;
  p.growl = r.growl;
  p.growlHz = r.growlHz;
  p.subharmonic = r.sub;
  p.bandwidth = 1.8f;
  Buf b = formantVoice(rng, p);
  // Drives the voice hard into the clipper for grit. It comes before the reverb so that the tail
  // itself isn't distorted.
  for (float& x : b) x = softClip(x * 3.0f);
  addReverb(b, 0.35f, 1.6f, 0.78f, 0.45f, 0.5f);
  return b;
}

// Scaling the formants down to 0.75 suggests a much larger throat than a man's.
Stereo greenRoar(Rng& rng) {
  return monoToStereo(roar(rng, {1.8f, 70, 95, 58, vowel::o, vowel::a, 0.75f, 0.7f, 27, 0.35f, 0.8f}));
}

Stereo redRoar(Rng& rng) {
  return monoToStereo(roar(rng, {1.2f, 170, 260, 140, vowel::a, vowel::e, 1.05f, 0.5f, 38, 0.45f, 0.5f}));
}

// The creature shows up: a swelling, dissonant drone under a growl.
Stereo creatureEntrance(Rng& rng) {
  Buf b = silence(2.2);
  Buf drone(samples(2.2));
  OnePole lp(700);
  float p1 = 0, p2 = 0, p3 = 0;
  for (size_t i = 0; i < drone.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // 55 and 58.3 Hz lie about a semitone apart and beat 3.3 times a second, which makes the drone
    // uneasy. The third voice drifts up from 82.4 to about 86 Hz.
    p1 += 55.0f / kRate;
    p2 += 58.3f / kRate;
    p3 += 82.4f * (1.0f + 0.02f * t) / kRate;
    // The three ramps add up to between 0 and 2.6, so taking off 1.3 centres the wave on zero.
    const float saw = (std::fmod(p1, 1.0f) + std::fmod(p2, 1.0f) + 0.6f * std::fmod(p3, 1.0f)) - 1.3f;
    drone[i] = lp(saw) * swellAt(t, 1.2f, 2.2f, 0.7f);
  }
  mixInto(b, drone, 0, 0.8f);
  mixAt(b, roar(rng, {1.0f, 90, 120, 75, vowel::u, vowel::o, 0.8f, 0.8f, 25, 0.5f, 0.6f}), 0.7, 0.7f);
  addReverb(b, 0.3f, 1.8f, 0.8f, 0.4f, 0.0f);
  b.resize(samples(2.2));
  return monoToStereo(b);
}

// A creature's rasping breath, in then out.
Stereo creatureBreath(Rng& rng) {
  Buf b = silence(1.3);
  VoiceParams in;
  in.seconds = 0.5f;
  in.f0 = [](float) { return 65.0f; };
  in.amp = swell(0.15f, 0.5f, 0.2f, 0.6f);
  in.formants = [](float) { return scaleVowel(vowel::o, 0.8f); };
  in.breath = [](float) { return 0.8f; };
  in.growl = 0.8f;
  in.growlHz = 33;
  mixAt(b, formantVoice(rng, in), 0.02, 1.0f);
  // Copying keeps the growl settings of the inhale; everything that should differ is set again
  // below.
  VoiceParams ex = in;
  ex.seconds = 0.6f;
  ex.f0 = [](float t) { return 80.0f - 20.0f * t; };
  ex.amp = swell(0.05f, 0.6f, 0.35f, 1.0f);
  ex.formants = [](float) { return scaleVowel(vowel::a, 0.8f); };
  ex.breath = [](float) { return 0.6f; };
  mixAt(b, formantVoice(rng, ex), 0.6, 1.0f);
  for (float& x : b) x = softClip(x * 2.0f);
  addReverb(b, 0.2f, 1.3f, 0.7f, 0.5f, 0.0f);
  b.resize(samples(1.3));
  return monoToStereo(b);
}

// A bullet into the creature: wet thud and a short snarl.
Stereo creatureHit(Rng& rng) {
  Buf b = silence(0.5);
  mixAt(b, thump(100, 50, 0.04f, 0.2f, 0.001f, 0.1f), 0, 0.8f);
  mixAt(b, noiseBurst(rng, 0.12f, 0.001f, 0.06f, Biquad(BQ::BandPass, 700, 1.2f)), 0, 0.8f);
  mixAt(b, roar(rng, {0.3f, 140, 170, 110, vowel::a, vowel::uh, 0.9f, 0.6f, 35, 0.4f, 0.5f}), 0.02, 0.6f);
  // Cuts the snarl's reverb tail so the hit stays short.
  b.resize(samples(0.5));
  return monoToStereo(b);
}

// The creature dies: a screech sinking into a gurgle, then the body hits the ground.
Stereo creatureDeath(Rng& rng) {
  Buf b = silence(2.4);
  VoiceParams p;
  p.seconds = 1.6f;
  // Slides by equal ratios from 230 Hz to 55 Hz, passing about 112 Hz at 0.8 s.
  p.f0 = [](float t) { return 230.0f * std::pow(55.0f / 230.0f, t / 1.6f); };
  p.amp = [](float t) { return t < 0.08f ? t / 0.08f : std::pow(1.0f - t / 1.6f, 0.9f); };
  p.formants = [](float t) { return scaleVowel(mixVowel(vowel::a, vowel::u, t / 1.6f), 0.9f); };
  p.breath = [](float t) { return 0.3f + 0.3f * t; };
  p.jitter = 0.05f;
  p.growl = 0.7f;
  // Much slower than the 25 Hz and up used for the other voices, so the pulses are heard one by
  // one as a gurgle.
  p.growlHz = 14;
  p.subharmonic = 0.6f;
  p.bandwidth = 1.6f;
  Buf v = formantVoice(rng, p);
  // Only the voice is distorted; the body's fall is mixed in afterwards and stays undriven.
  for (float& x : v) x = softClip(x * 2.5f);
  mixInto(b, v, 0);
  // The body lands at 1.55 s, just before the voice runs out at 1.6 s, so no gap opens between
  // them.
  mixAt(b, thump(70, 30, 0.15f, 0.6f, 0.002f, 0.35f), 1.55, 0.9f);
  mixAt(b, noiseBurst(rng, 0.4f, 0.003f, 0.25f, Biquad(BQ::LowPass, 500, 0.7f)), 1.55, 0.7f);
  addReverb(b, 0.3f, 1.6f, 0.75f, 0.5f, 0.0f);
  b.resize(samples(2.4));
  return monoToStereo(b);
}

}  // namespace

// Appends to the list without clearing it. Names count from 1 while variants count from 0, so
// "siwang1" plays row 0. The lambdas copy i because they run after the loop has ended.
void addVoiceSounds(std::vector<SoundDef>& out) {
  for (int i = 0; i < 4; ++i)
    out.push_back({"siwang" + std::to_string(i + 1), [i](Rng& rng) { return soldierCry(rng, i); }});
  for (int i = 0; i < 3; ++i)
    out.push_back({"women_die" + std::to_string(i + 1), [i](Rng& rng) { return higherCry(rng, i); }});
  out.push_back({"wanjiazhongdan", playerHit});
  out.push_back({"wanjia_die", playerDeath});
  out.push_back({"wanjia_chuanxi", panting, 0.002f, 0.005f, false, false});
  out.push_back({"green_paoxiao", greenRoar});
  out.push_back({"red_paoxiao", redRoar});
  out.push_back({"shenghuar_bg", creatureEntrance});
  out.push_back({"shenghuaren_huxi", creatureBreath});
  out.push_back({"shenghuaren_zhongdan", creatureHit});
  out.push_back({"shenghuaren_die", creatureDeath});
}

}  // namespace soundgen
