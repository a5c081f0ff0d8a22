// Explosions, the air raid, bodies and blows, the heartbeat.
#include "effects.h"

namespace soundgen {

namespace {

// Rubble and grit pattering down after a blast.
Buf debris(Rng& rng, float from, float to, int pieces) {
  Buf b;
  for (int i = 0; i < pieces; ++i) {
    const float t = rng.range(from, to);
    const float late = (t - from) / (to - from);
    const float f = rng.range(900, 4500);
    Buf tick = noiseBurst(rng, 0.03f, 0.0005f, rng.range(0.008f, 0.025f), Biquad(BQ::BandPass, f, 2.0f));
    mixAt(b, tick, t, rng.range(0.1f, 0.35f) * (1.0f - 0.7f * late));
  }
  return b;
}

Buf explosion(Rng& rng, float size, float seconds) {
  Buf b(samples(seconds), 0.0f);
  mixInto(b, noiseBurst(rng, 0.06f, 0.0003f, 0.03f, Biquad(BQ::HighPass, 1500, 0.7f)), 0, 0.8f);
  mixInto(b, thump(90 * size, 28, 0.25f, seconds, 0.002f, 1.0f * size), 0, 1.0f);
  // Roar of the blast: noise whose brightness falls as it spreads.
  Buf roar(samples(seconds));
  Biquad lp(BQ::LowPass, 4000, 0.7f);
  for (size_t i = 0; i < roar.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % 32 == 0) lp.set(BQ::LowPass, 250 + 3800 * std::exp(-t * 3.0f), 0.7f);
    roar[i] = lp(rng.noise()) * ad(t, 0.004f, 1.8f * size);
  }
  mixInto(b, roar, 0, 1.1f);
  // Crackle of burning fragments.
  for (int i = 0; i < 60; ++i) {
    const float t = 0.05f + std::pow(rng.uni(), 2.0f) * 1.2f * size;
    mixAt(b, noiseBurst(rng, 0.01f, 0.0002f, 0.004f, Biquad(BQ::HighPass, 2000, 0.7f)), t, rng.range(0.05f, 0.25f));
  }
  mixInto(b, debris(rng, 0.35f * size, 1.8f * size, 25), 0);
  for (float& x : b) x = softClip(x * 2.2f);
  b.resize(samples(seconds));
  addReverb(b, 0.3f, 1.6f, 0.8f, 0.5f, 0.0f);
  return b;
}

Stereo grenade(Rng& rng) { return monoToStereo(explosion(rng, 1.0f, 2.8f)); }

// Air strike: the siren wails, a jet screams over and seven bombs fall one every
// 0.2 s, in step with the seven fire blasts on screen; the rumble rolls on after.
Stereo airRaid(Rng& rng) {
  const float total = 5.0f;
  Buf b(samples(total), 0.0f);
  Buf siren(samples(3.2));
  float ph = 0;
  for (size_t i = 0; i < siren.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = 380 + 460 * (0.5f - 0.5f * std::cos(kTwoPi * t / 1.6f));
    ph += f / kRate;
    const float s = std::sin(kTwoPi * ph) + 0.35f * std::sin(2 * kTwoPi * ph) + 0.15f * std::sin(3 * kTwoPi * ph);
    siren[i] = s * swellAt(t, 0.3f, 3.2f, 1.2f);
  }
  addReverb(siren, 0.5f, 1.8f, 0.75f, 0.4f, 0.6f);
  mixInto(b, siren, 0, 0.3f);
  // Jet: a bright roar whose pitch falls as it passes (Doppler).
  Buf jet(samples(1.8));
  Biquad bp(BQ::BandPass, 1000, 0.8f);
  for (size_t i = 0; i < jet.size(); ++i) {
    const float t = static_cast<float>(i) / kRate, k = t / 1.8f;
    if (i % 32 == 0) bp.set(BQ::BandPass, 2800 - 2100 * k, 0.8f);
    const float near = std::exp(-std::pow((k - 0.3f) * 3.2f, 2.0f));
    jet[i] = bp(rng.noise()) * near;
  }
  mixInto(b, jet, 0, 0.9f);
  for (int i = 0; i < 7; ++i) {
    const float t = 0.15f + 0.2f * i;
    mixAt(b, explosion(rng, rng.range(0.6f, 0.8f), total - t), t, rng.range(0.6f, 0.8f));
  }
  return monoToStereo(b);
}

// A body dropping: knees, then the torso and the kit.
Stereo bodyFall(Rng& rng) {
  Buf b = silence(0.8);
  auto hit = [&](float t, float amp) {
    mixAt(b, thump(95, 45, 0.05f, 0.25f, 0.001f, 0.14f), t, amp);
    mixAt(b, noiseBurst(rng, 0.2f, 0.002f, 0.1f, Biquad(BQ::LowPass, 500, 0.7f)), t, amp * 0.8f);
  };
  hit(0.0f, 0.7f);
  hit(0.22f, 1.0f);
  for (int i = 0; i < 6; ++i)  // buckles and magazines on the ground
    mixAt(b, ring({{rng.range(1800, 3200), 0.3f, 0.05f}, {rng.range(4000, 6000), 0.2f, 0.03f}}, 0.07f),
          0.24 + 0.04 * i + 0.02 * rng.uni(), 0.25f);
  mixAt(b, noiseBurst(rng, 0.3f, 0.05f, 0.2f, Biquad(BQ::BandPass, 1500, 0.8f)), 0.05, 0.15f);  // cloth
  addReverb(b, 0.15f, 1.0f, 0.6f, 0.5f, 0.15f);
  return monoToStereo(b);
}

// Headshot: a sharp crack and a wet splat.
Stereo headshot(Rng& rng) {
  Buf b = silence(0.5);
  mixAt(b, noiseBurst(rng, 0.04f, 0.0002f, 0.015f, Biquad(BQ::HighPass, 3000, 0.7f)), 0, 0.9f);
  mixAt(b, ring({{1250, 0.4f, 0.04f}, {2800, 0.3f, 0.03f}}, 0.06f), 0, 0.4f);  // bone
  Buf splat(samples(0.3));
  Biquad bp(BQ::BandPass, 2000, 1.5f);
  for (size_t i = 0; i < splat.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % 32 == 0) bp.set(BQ::BandPass, 2200 * std::exp(-t * 9.0f) + 350, 1.5f);
    splat[i] = bp(rng.noise()) * ad(t, 0.002f, 0.18f) * (0.7f + 0.3f * std::sin(kTwoPi * 40 * t));
  }
  mixAt(b, splat, 0.008, 1.2f);
  mixAt(b, thump(120, 60, 0.04f, 0.2f, 0.001f, 0.1f), 0, 0.6f);
  compress(b, 2.0f);
  return monoToStereo(b);
}

// A heavy creature landing from a leap.
Stereo heavyLanding(Rng& rng) {
  Buf b = silence(1.6);
  mixAt(b, thump(62, 26, 0.2f, 1.2f, 0.002f, 0.7f), 0, 1.0f);
  mixAt(b, noiseBurst(rng, 0.8f, 0.003f, 0.45f, Biquad(BQ::LowPass, 450, 0.7f)), 0, 1.0f);
  mixAt(b, noiseBurst(rng, 0.06f, 0.0005f, 0.03f, Biquad(BQ::BandPass, 1200, 0.8f)), 0, 0.5f);
  mixInto(b, debris(rng, 0.1f, 1.1f, 30), 0);
  for (float& x : b) x = softClip(x * 1.8f);
  addReverb(b, 0.3f, 1.5f, 0.75f, 0.5f, 0.0f);
  b.resize(samples(1.6));
  return monoToStereo(b);
}

// A claw swipe: whoosh, the slash itself and the blow landing.
Stereo clawStrike(Rng& rng) {
  Buf b = silence(0.6);
  Buf whoosh(samples(0.2));
  Biquad bp(BQ::BandPass, 800, 1.2f);
  for (size_t i = 0; i < whoosh.size(); ++i) {
    const float t = static_cast<float>(i) / kRate, k = t / 0.2f;
    if (i % 32 == 0) bp.set(BQ::BandPass, 700 + 2800 * k, 1.2f);
    whoosh[i] = bp(rng.noise()) * std::sin(kPi * k) * k;
  }
  mixAt(b, whoosh, 0, 0.9f);
  mixAt(b, noiseBurst(rng, 0.12f, 0.001f, 0.07f, Biquad(BQ::HighPass, 3500, 0.9f)), 0.17, 0.8f);
  mixAt(b, ring({{3900, 0.2f, 0.06f}, {5700, 0.15f, 0.04f}}, 0.08f), 0.17, 0.5f);
  mixAt(b, thump(110, 50, 0.05f, 0.25f, 0.001f, 0.12f), 0.19, 0.8f);
  mixAt(b, noiseBurst(rng, 0.15f, 0.001f, 0.08f, Biquad(BQ::LowPass, 900, 0.7f)), 0.19, 0.6f);
  addReverb(b, 0.15f, 1.0f, 0.6f, 0.5f, 0.1f);
  compress(b, 2.0f);
  return monoToStereo(b);
}

// Two beats of a racing heart (lub-dub); the file loops without a seam.
Stereo heartbeat(Rng& rng) {
  const float period = 0.8f;
  Buf b = silence(2 * period);
  for (int i = 0; i < 2; ++i) {
    mixAt(b, thump(65, 42, 0.06f, 0.3f, 0.004f, 0.16f), 0.01 + i * period, 1.0f);
    mixAt(b, thump(75, 48, 0.05f, 0.25f, 0.004f, 0.13f), 0.27 + i * period, 0.65f);
  }
  OnePole lp(300);
  for (float& x : b) x = lp(x);
  (void)rng;
  return monoToStereo(b);
}

}  // namespace

void addWorldSounds(std::vector<SoundDef>& out) {
  out.push_back({"shoulei", grenade});
  out.push_back({"kongxi", airRaid});
  out.push_back({"die_body", bodyFall});
  out.push_back({"baotou", headshot});
  out.push_back({"shenghuaren_luodi", heavyLanding});
  out.push_back({"shenghuar_gongji", clawStrike});
  out.push_back({"heartbeat", heartbeat, 0.002f, 0.005f, false, false});
}

}  // namespace soundgen
