// Gunshots, reloads and the enemies' distant bursts.
#include "effects.h"

namespace soundgen {

namespace {

struct ShotSpec {
  float crack = 1.0f;     // level of the supersonic crack
  float crackHp = 2500;   // high-pass of the crack, Hz
  float bodyLp = 3500;    // brightness of the muzzle blast, Hz
  float bodyT60 = 0.15f;  // length of the blast, s
  float boomF0 = 150, boomF1 = 55, boomAmp = 0.9f, boomT60 = 0.25f;
  float tailAmp = 0.3f, tailLp = 700, tailT60 = 0.9f;  // outdoor rumble after the shot
  float drive = 2.5f;                                  // saturation of the whole shot
  float reverb = 0.25f;
};

Buf gunshot(Rng& rng, const ShotSpec& s) {
  const float len = std::max(s.tailT60, s.bodyT60) + 0.1f;
  Buf b(samples(len), 0.0f);
  mixInto(b, noiseBurst(rng, 0.05f, 0.0003f, 0.025f, Biquad(BQ::HighPass, s.crackHp, 0.7f)), 0, s.crack);
  mixInto(b, noiseBurst(rng, s.bodyT60 + 0.05f, 0.0008f, s.bodyT60, Biquad(BQ::LowPass, s.bodyLp, 0.8f)), 0, 0.9f);
  mixInto(b, thump(s.boomF0, s.boomF1, 0.07f, s.boomT60 + 0.05f, 0.001f, s.boomT60), 0, s.boomAmp);
  mixInto(b, noiseBurst(rng, s.tailT60, 0.02f, s.tailT60, Biquad(BQ::LowPass, s.tailLp, 0.7f)), samples(0.01),
          s.tailAmp);
  for (float& x : b) x = softClip(x * s.drive) / softClip(s.drive);
  addReverb(b, s.reverb, 1.3f, 0.78f, 0.45f, 0.4f);
  return b;
}

// A light metal click: magazine catch, hammer, latch.
Buf click(Rng& rng, float pitch, float t60 = 0.03f, float amp = 1.0f) {
  Buf b = ring({{2300 * pitch, 0.5f, t60},
                {3900 * pitch, 0.35f, t60 * 0.8f},
                {6100 * pitch, 0.25f, t60 * 0.6f},
                {8700 * pitch, 0.12f, t60 * 0.5f}},
               t60 + 0.02f);
  mixInto(b, noiseBurst(rng, 0.01f, 0.0002f, 0.006f, Biquad(BQ::HighPass, 3000, 0.7f)), 0, 0.6f);
  scale(b, amp);
  return b;
}

// A heavier clack: magazine seated, bolt slammed home.
Buf clack(Rng& rng, float pitch, float amp = 1.0f) {
  Buf b = ring({{820 * pitch, 0.5f, 0.05f},
                {1530 * pitch, 0.45f, 0.04f},
                {2710 * pitch, 0.35f, 0.035f},
                {4300 * pitch, 0.2f, 0.025f}},
               0.09f);
  mixInto(b, noiseBurst(rng, 0.03f, 0.0003f, 0.02f, Biquad(BQ::BandPass, 1800 * pitch, 1.2f)), 0, 0.9f);
  mixInto(b, thump(220 * pitch, 120 * pitch, 0.02f, 0.05f, 0.001f, 0.03f), 0, 0.4f);
  scale(b, amp);
  return b;
}

// Metal sliding on metal: bolt pulled back, cylinder swung out.
Buf slide(Rng& rng, float seconds, float centre, float amp = 1.0f) {
  Buf b(samples(seconds));
  Biquad bp(BQ::BandPass, centre, 2.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate, k = t / seconds;
    if (i % 32 == 0) bp.set(BQ::BandPass, centre * (0.8f + 0.5f * k), 2.0f);
    const float grain = 0.6f + 0.4f * std::sin(kTwoPi * 90.0f * t + rng.noise());
    b[i] = bp(rng.noise()) * std::sin(kPi * k) * grain;
  }
  scale(b, amp);
  return b;
}

// Brass casing or cartridge bouncing: a few tinkles at shrinking intervals.
Buf tinkle(Rng& rng, int bounces, float pitch) {
  Buf b;
  float t = 0, gap = 0.07f, amp = 0.6f;
  for (int i = 0; i < bounces; ++i) {
    const float p = pitch * rng.range(0.95f, 1.05f);
    mixAt(b, ring({{4200 * p, 0.4f, 0.06f}, {6900 * p, 0.3f, 0.05f}, {9100 * p, 0.15f, 0.03f}}, 0.08f), t, amp);
    t += gap;
    gap *= 0.75f;
    amp *= 0.7f;
  }
  return b;
}

Stereo shotAk(Rng& rng) {
  ShotSpec s;
  s.bodyT60 = 0.11f;
  s.boomF0 = 170;
  s.boomF1 = 70;
  s.boomT60 = 0.16f;
  s.tailT60 = 0.6f;
  s.tailAmp = 0.25f;
  s.drive = 3.0f;
  Buf b = gunshot(rng, s);
  mixAt(b, clack(rng, 1.4f, 0.12f), 0.045);
  return monoToStereo(b);
}

Stereo shotPistol(Rng& rng) {
  ShotSpec s;
  s.crack = 0.8f;
  s.bodyLp = 2800;
  s.bodyT60 = 0.18f;
  s.boomF0 = 130;
  s.boomF1 = 50;
  s.boomAmp = 1.0f;
  s.boomT60 = 0.3f;
  s.tailT60 = 0.9f;
  s.tailAmp = 0.3f;
  Buf b = gunshot(rng, s);
  mixAt(b, click(rng, 0.9f, 0.03f, 0.15f), 0.06);
  return monoToStereo(b);
}

Stereo shotSniper(Rng& rng) {
  ShotSpec s;
  s.crack = 1.2f;
  s.crackHp = 1800;
  s.bodyLp = 3000;
  s.bodyT60 = 0.3f;
  s.boomF0 = 110;
  s.boomF1 = 38;
  s.boomAmp = 1.1f;
  s.boomT60 = 0.5f;
  s.tailAmp = 0.4f;
  s.tailLp = 500;
  s.tailT60 = 1.6f;
  s.drive = 3.5f;
  s.reverb = 0.35f;
  Buf shot = gunshot(rng, s);
  Buf b = shot;
  // Echoes off far buildings, darker each time.
  for (int e = 1; e <= 2; ++e) {
    Buf echo = shot;
    OnePole lp(1200.0f / e);
    for (float& x : echo) x = lp(x);
    mixAt(b, echo, 0.33 * e, 0.3f / e);
  }
  // The bolt is worked while the echo rolls away.
  mixAt(b, click(rng, 0.8f, 0.04f, 0.3f), 0.55);
  mixAt(b, slide(rng, 0.12f, 2600, 0.35f), 0.58);
  mixAt(b, slide(rng, 0.1f, 3000, 0.3f), 0.78);
  mixAt(b, clack(rng, 1.1f, 0.4f), 0.9);
  return monoToStereo(b);
}

Stereo shotGatling(Rng& rng) {
  ShotSpec s;
  s.bodyT60 = 0.07f;
  s.boomF0 = 160;
  s.boomF1 = 75;
  s.boomT60 = 0.1f;
  s.tailT60 = 0.35f;
  s.tailAmp = 0.2f;
  s.drive = 3.0f;
  s.reverb = 0.15f;
  Buf b;
  for (int i = 0; i < 4; ++i) mixAt(b, gunshot(rng, s), 0.06 * i, rng.range(0.8f, 1.0f));
  // The barrels' motor under the shots.
  Buf motor(samples(0.42));
  float ph = 0;
  for (size_t i = 0; i < motor.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    ph += 190.0f / kRate;
    motor[i] = (std::fmod(ph, 1.0f) * 2 - 1) * std::sin(kPi * t / 0.42f) * 0.12f;
  }
  OnePole lp(1500);
  for (float& x : motor) x = lp(x);
  mixInto(b, motor, 0);
  b.resize(std::min(b.size(), samples(0.75)));
  return monoToStereo(b);
}

Stereo reloadAk(Rng& rng) {
  Buf b = silence(1.5);
  mixAt(b, click(rng, 1.0f, 0.03f, 0.7f), 0.05);
  mixAt(b, slide(rng, 0.12f, 1800, 0.5f), 0.1);  // magazine out
  mixAt(b, clack(rng, 0.8f, 0.5f), 0.3);         // it drops
  mixAt(b, slide(rng, 0.1f, 1500, 0.5f), 0.62);  // new one in
  mixAt(b, clack(rng, 1.0f, 1.0f), 0.72);
  mixAt(b, click(rng, 1.1f, 0.03f, 0.6f), 0.76);
  mixAt(b, slide(rng, 0.1f, 2800, 0.7f), 1.1);  // charging handle back
  mixAt(b, clack(rng, 1.3f, 1.0f), 1.22);       // and forward
  addReverb(b, 0.12f, 0.8f, 0.6f, 0.5f, 0.1f);
  compress(b, 2.5f);
  return monoToStereo(b);
}

Stereo reloadRevolver(Rng& rng) {
  Buf b = silence(1.6);
  mixAt(b, click(rng, 1.2f, 0.03f, 0.8f), 0.03);  // latch
  mixAt(b, slide(rng, 0.09f, 2200, 0.5f), 0.06);  // cylinder swings out
  mixAt(b, tinkle(rng, 5, 1.0f), 0.25);           // spent cases fall
  mixAt(b, tinkle(rng, 4, 1.1f), 0.31, 0.7f);
  mixAt(b, clack(rng, 1.4f, 0.6f), 0.8);                                                   // speed loader in
  for (int i = 0; i < 6; ++i) mixAt(b, click(rng, 1.6f, 0.012f, 0.35f), 1.0 + 0.035 * i);  // spin
  mixAt(b, clack(rng, 1.2f, 0.9f), 1.3);                                                   // cylinder closed
  addReverb(b, 0.12f, 0.8f, 0.6f, 0.5f, 0.1f);
  compress(b, 2.5f);
  return monoToStereo(b);
}

Stereo reloadSniper(Rng& rng) {
  Buf b = silence(1.6);
  mixAt(b, click(rng, 0.9f, 0.04f, 0.8f), 0.05);  // bolt handle up
  mixAt(b, slide(rng, 0.16f, 2400, 0.8f), 0.1);   // bolt back
  mixAt(b, tinkle(rng, 4, 0.9f), 0.3, 0.6f);      // case ejected
  mixAt(b, clack(rng, 1.2f, 0.5f), 0.6);          // magazine pressed in
  mixAt(b, click(rng, 1.1f, 0.03f, 0.5f), 0.7);
  mixAt(b, slide(rng, 0.14f, 2600, 0.8f), 1.05);  // bolt forward
  mixAt(b, clack(rng, 0.9f, 1.0f), 1.2);          // handle down
  addReverb(b, 0.12f, 0.8f, 0.6f, 0.5f, 0.1f);
  compress(b, 2.5f);
  return monoToStereo(b);
}

Stereo reloadGatling(Rng& rng) {
  Buf b = silence(1.9);
  mixAt(b, clack(rng, 0.7f, 0.9f), 0.05);  // ammunition box latched on
  for (int i = 0; i < 14; ++i)             // belt rattling through the feed
    mixAt(b, click(rng, rng.range(0.8f, 1.3f), 0.015f, rng.range(0.2f, 0.45f)), 0.25 + 0.045 * i + 0.01 * rng.uni());
  mixAt(b, clack(rng, 1.0f, 1.0f), 0.95);  // feed cover shut
  // Motor spinning the barrels up.
  Buf motor(samples(0.8));
  float ph = 0;
  OnePole lp(1800);
  for (size_t i = 0; i < motor.size(); ++i) {
    const float t = static_cast<float>(i) / kRate, k = t / 0.8f;
    ph += (40.0f + 160.0f * k) / kRate;
    const float saw = std::fmod(ph, 1.0f) * 2 - 1;
    motor[i] = lp(saw + 0.3f * rng.noise()) * std::sin(kPi * std::min(1.0f, k * 1.6f)) * 0.35f;
  }
  mixAt(b, motor, 1.05);
  addReverb(b, 0.1f, 0.8f, 0.6f, 0.5f, 0.1f);
  compress(b, 2.5f);
  return monoToStereo(b);
}

// Enemy fire heard from across the street: darker, with an echo.
Stereo enemyBurst(Rng& rng, int rounds, float gap) {
  ShotSpec s;
  s.crack = 0.4f;
  s.bodyLp = 1800;
  s.bodyT60 = 0.1f;
  s.boomF0 = 140;
  s.boomF1 = 65;
  s.boomAmp = 0.6f;
  s.boomT60 = 0.15f;
  s.tailAmp = 0.3f;
  s.tailLp = 600;
  s.tailT60 = 0.5f;
  s.drive = 2.0f;
  s.reverb = 0.35f;
  Buf b;
  for (int i = 0; i < rounds; ++i) mixAt(b, gunshot(rng, s), i * gap + rng.range(0.0f, 0.015f), rng.range(0.75f, 1.0f));
  Buf echo = b;
  OnePole lp(900);
  for (float& x : echo) x = lp(x);
  mixAt(b, echo, 0.21, 0.25f);
  return monoToStereo(b);
}

}  // namespace

void addGunSounds(std::vector<SoundDef>& out) {
  out.push_back({"ak", shotAk});
  out.push_back({"zuolun", shotPistol});
  out.push_back({"jujiqiang", shotSniper});
  out.push_back({"jiatelin", shotGatling});
  out.push_back({"akhuandan", reloadAk});
  out.push_back({"zunlunhuandan", reloadRevolver});
  out.push_back({"jujiqianghuandan", reloadSniper});
  out.push_back({"jiatelinhuandan", reloadGatling});
  // Five different bursts so that a firefight does not sound like a loop.
  const int rounds[5] = {3, 4, 5, 3, 6};
  const float gaps[5] = {0.11f, 0.095f, 0.1f, 0.13f, 0.085f};
  for (int i = 0; i < 5; ++i) {
    const int n = rounds[i];
    const float g = gaps[i];
    out.push_back({"direnShoot_" + std::to_string(i + 1), [n, g](Rng& rng) { return enemyBurst(rng, n, g); }});
  }
}

}  // namespace soundgen
