// The two looping music tracks: the menu theme and the battle track.
//
// Loop contract: a track is exactly `bars` bars long in samples. Everything that
// rings past the loop point (releases, reverb) is folded back onto the start, so
// the file plays seamlessly when repeated. Each track also ends its last bar on a
// short rest, so that a player whose decoder leaves a small gap at the loop point
// hears it in near-silence rather than as a click.
#include "instruments.h"
#include "sounds.h"

#include <array>
#include <map>

namespace soundgen {

namespace {

using Inst = Buf (*)(float, float, float);

// Collects a track as one mono buffer per named part, then mixes them in render(). Callers place
// notes and hits in beats counted from the start of the track, in any order, because each call
// adds to what its part already holds.
class Arranger {
public:
  // beat_ is seconds per beat and a bar is always four beats: 120 bpm gives 0.5 s, and 16 bars
  // give 64 beats.
  Arranger(int bpm, int bars) : beat_(60.0 / bpm), beats_(bars * 4) {}

  double beat() const { return beat_; }

  // A pitched note on a part; start and length in beats.
  void note(const char* part, Inst inst, double at, double len, float midi, float vel = 1.0f) {
    // The instrument takes its length in seconds, so len is converted here, while the start goes
    // through pos() to a sample index.
    mixInto(partBuf(part), inst(midi, static_cast<float>(len * beat_), vel), pos(at));
  }
  template <typename Notes>
  void chord(const char* part, Inst inst, double at, double len, const Notes& notes, float vel) {
    for (float n : notes) note(part, inst, at, len, n, vel);
  }
  // The sound brings its own length, so only its start is in beats. Both tracks leave vel at 1 and
  // pass the strength to the drum function instead.
  void hit(const char* part, const Buf& sound, double at, float vel = 1.0f) {
    mixInto(partBuf(part), sound, pos(at), vel);
  }

  // Settings are read only in render(), so this may come before or after the notes. The name must
  // match the one used for the notes, or the part plays with the Mix defaults.
  void setMix(const char* part, float gain, float pan, float send) { mix_[part] = {gain, pan, send}; }

  Stereo render() const {
    const size_t loop = pos(beats_);
    size_t longest = loop;
    // Notes near the end can ring past the loop point, so the work buffer must cover the longest
    // part, plus three seconds for the reverb to die away.
    for (const auto& [name, b] : parts_) longest = std::max(longest, b.size());
    const size_t total = longest + samples(3.0);
    Stereo dry(total), send(total);
    for (const auto& [name, b] : parts_) {
      const Mix m = mix_.count(name) ? mix_.at(name) : Mix{};
      // Constant-power pan: -1 is hard left, 0 gives both sides 0.707, 1 is hard right. The menu
      // strings at -0.2 get about 0.81 left and 0.59 right.
      const float gl = m.gain * std::cos((m.pan + 1) * kPi / 4), gr = m.gain * std::sin((m.pan + 1) * kPi / 4);
      for (size_t i = 0; i < b.size(); ++i) {
        dry.l[i] += gl * b[i];
        dry.r[i] += gr * b[i];
        // The send is taken after gain and pan, so a part's reverb follows its level and place in
        // the stereo field.
        send.l[i] += m.send * gl * b[i];
        send.r[i] += m.send * gr * b[i];
      }
    }
    Reverb rl(1.7f, 0.82f, 0.4f, 0), rr(1.7f, 0.82f, 0.4f, 23);
    // This runs over total, not just the length of the parts, so the reverb keeps sounding after
    // its input has ended.
    for (size_t i = 0; i < total; ++i) {
      dry.l[i] += rl(send.l[i]);
      dry.r[i] += rr(send.r[i]);
    }
    // Fold the tail past the loop point back onto the start.
    Stereo out(loop);
    // Addition matters here, since the tail lands on top of the opening. In the 32 s menu theme, a
    // sample at 32.5 s is added to the one at 0.5 s. The modulo also copes with a tail longer than
    // one loop.
    for (size_t i = 0; i < total; ++i) {
      out.l[i % loop] += dry.l[i];
      out.r[i % loop] += dry.r[i];
    }
    return out;
  }

private:
  struct Mix {
    float gain = 1.0f, pan = 0.0f, send = 0.2f;
  };
  // Each position is worked out from the start of the track, so rounding does not build up from
  // note to note.
  size_t pos(double beats) const { return samples(beats * beat_); }
  Buf& partBuf(const char* name) { return parts_[name]; }

  double beat_;
  int beats_;
  // The map is walked in name order, so the float sums are made in the same order on each run.
  std::map<std::string, Buf> parts_;
  std::map<std::string, Mix> mix_;
};

// Menu theme: a slow D-minor march, 16 bars at 120 beats a minute (32 s).
Stereo menuTheme(Rng& rng) {
  Arranger a(120, 16);
  struct Bar {
    std::array<float, 4> pad;
    float root;
  };
  // One entry per bar, as MIDI note numbers; the loop below needs all 16. The last two bars hold A
  // major, the dominant, which leads back to the D minor of the first.
  const std::vector<Bar> bars = {
      {{50, 57, 62, 65}, 38}, {{46, 53, 58, 62}, 34}, {{48, 53, 57, 60}, 41}, {{48, 52, 55, 60}, 36},
      {{50, 57, 62, 65}, 38}, {{46, 53, 58, 62}, 34}, {{43, 50, 55, 58}, 43}, {{45, 52, 57, 61}, 45},
      {{50, 57, 62, 65}, 38}, {{46, 53, 58, 62}, 34}, {{48, 53, 57, 60}, 41}, {{48, 52, 55, 60}, 36},
      {{43, 50, 55, 58}, 43}, {{46, 53, 58, 62}, 34}, {{45, 52, 57, 61}, 45}, {{45, 52, 57, 61}, 45},
  };
  for (int i = 0; i < 16; ++i) {
    const double b0 = i * 4.0;
    const bool last = i == 15;
    // Roots under 40 go up an octave for the timpani, so 38 becomes 50 while 41 stays. This keeps
    // the drum between 41 and 50.
    const float rootT = bars[i].root < 40 ? bars[i].root + 12 : bars[i].root;
    a.chord("strings", strings, b0, last ? 2.0 : 3.9, bars[i].pad, i < 4 ? 0.6f : 0.8f);
    a.hit("timp", timpani(rootT, i % 4 == 0 ? 1.0f : 0.7f), b0);
    if (!last) {
      const float r = bars[i].root;
      const float line[4] = {r, r, r + 7, r};
      for (int q = 0; q < 4; ++q) a.note("bass", bass, b0 + q, 0.8, line[q], q == 0 ? 1.0f : 0.8f);
      a.hit("drums", kick(0.9f), b0);
      a.hit("drums", kick(0.7f), b0 + 2);
      // The snares and cymbals share one rng, so adding or moving a call can change the noise of
      // later ones.
      a.hit("drums", snare(rng, 0.8f), b0 + 1);
      a.hit("drums", snare(rng, 0.8f), b0 + 3);
      a.hit("drums", snare(rng, 0.35f), b0 + 3.5);
      a.hit("drums", snare(rng, 0.3f), b0 + 3.75);
      if (i >= 4) a.hit("timp", timpani(rootT, 0.5f), b0 + 2.5);
    } else {
      a.note("bass", bass, b0, 1.8, bars[i].root, 1.0f);
      for (int s = 0; s < 12; ++s)
        a.hit("drums", snare(rng, 0.3f + 0.05f * s), b0 + 1.0 + 0.25 * s);  // roll into the loop
    }
  }
  a.hit("drums", cymbal(rng, 0.7f), 0);
  a.hit("drums", cymbal(rng, 0.8f), 48);
  struct N {
    double at, len;
    float midi;
  };
  // Beats count from the start of the track, so the tune enters at bar index 4, and each note
  // starts where the one before ends.
  const std::vector<N> melody = {
      {16, 1.5, 62}, {17.5, 0.5, 65}, {18, 1, 69},     {19, 1, 74}, {20, 1.5, 72}, {21.5, 0.5, 70}, {22, 1, 69},
      {23, 1, 65},   {24, 1.5, 67},   {25.5, 0.5, 69}, {26, 1, 70}, {27, 1, 74},   {28, 3, 73},     {31, 1, 69},
      {32, 1.5, 74}, {33.5, 0.5, 76}, {34, 1, 77},     {35, 1, 74}, {36, 1.5, 77}, {37.5, 0.5, 76}, {38, 1, 74},
      {39, 1, 70},   {40, 1.5, 72},   {41.5, 0.5, 74}, {42, 1, 72}, {43, 1, 69},   {44, 2, 67},     {46, 1, 64},
      {47, 1, 67},   {48, 1.5, 70},   {49.5, 0.5, 69}, {50, 1, 67}, {51, 1, 70},   {52, 1.5, 74},   {53.5, 0.5, 72},
      {54, 1, 70},   {55, 1, 74},     {56, 2, 76},     {58, 1, 73}, {59, 1, 76},   {60, 1.9, 69},
  };
  for (const N& n : melody) {
    a.note("brass", brass, n.at, n.len * 0.92, n.midi, 0.9f);
    // From beat 48, where the second cymbal falls, the tune is doubled an octave lower.
    if (n.at >= 48) a.note("brass", brass, n.at, n.len * 0.92, n.midi - 12, 0.6f);
  }
  a.setMix("strings", 1.0f, -0.2f, 0.35f);
  a.setMix("brass", 0.9f, 0.2f, 0.3f);
  a.setMix("bass", 0.7f, 0.0f, 0.05f);
  a.setMix("timp", 0.8f, 0.0f, 0.25f);
  a.setMix("drums", 0.55f, 0.1f, 0.2f);
  return a.render();
}

// Battle track: a driving E-minor ostinato, 16 bars at 140 beats a minute.
Stereo battleTrack(Rng& rng) {
  Arranger a(140, 16);
  struct Bar {
    std::array<float, 4> pad;
    float root;
    float arp[3];
  };
  // Again one entry per bar. The last two are B major, the dominant of E minor, to pull back to
  // the start.
  const std::vector<Bar> bars = {
      {{52, 55, 59, 64}, 40, {64, 67, 71}}, {{52, 55, 59, 64}, 40, {64, 67, 71}}, {{48, 55, 60, 64}, 36, {64, 67, 72}},
      {{50, 54, 57, 62}, 38, {62, 66, 69}}, {{52, 55, 59, 64}, 40, {64, 67, 71}}, {{52, 55, 59, 64}, 40, {64, 67, 71}},
      {{48, 55, 60, 64}, 36, {64, 67, 72}}, {{47, 54, 59, 63}, 35, {63, 66, 71}}, {{52, 55, 59, 64}, 40, {64, 67, 71}},
      {{47, 50, 55, 62}, 43, {62, 67, 71}}, {{48, 55, 60, 64}, 36, {64, 67, 72}}, {{50, 54, 57, 62}, 38, {62, 66, 69}},
      {{45, 52, 57, 60}, 45, {60, 64, 69}}, {{48, 55, 60, 64}, 36, {64, 67, 72}}, {{47, 54, 59, 63}, 35, {63, 66, 71}},
      {{47, 54, 59, 63}, 35, {63, 66, 71}},
  };
  for (int i = 0; i < 16; ++i) {
    const double b0 = i * 4.0;
    const bool last = i == 15;
    const Bar& bar = bars[i];
    a.chord("pad", strings, b0, last ? 2.0 : 3.9, bar.pad, 0.5f);
    const float r = bar.root;
    const float line[8] = {r, r, r + 12, r, r, r + 7, r, r + 12};
    const int eighths = last ? 4 : 8;
    for (int e = 0; e < eighths; ++e) a.note("bass", bass, b0 + 0.5 * e, 0.4, line[e], e % 4 == 0 ? 1.0f : 0.75f);
    const int sixteenths = last ? 8 : 16;
    // The arpeggio goes up and back: the first bar repeats 64, 67, 71, 67.
    const int order[4] = {0, 1, 2, 1};
    for (int s = 0; s < sixteenths; ++s)
      a.note("stab", stringStab, b0 + 0.25 * s, 0.18, bar.arp[order[s % 4]], s % 4 == 0 ? 0.8f : 0.5f);
    // Drums: kick on the beat with a push before three, snare on two and four.
    const double kicks[5] = {0, 0.75, 1.5, 2, 2.75};
    // In the last bar only the kicks at 0, 0.75 and 1.5 pass, leaving room for the tom fill.
    for (double k : kicks)
      if (!last || k < 2) a.hit("drums", kick(k == 0 ? 1.0f : 0.8f), b0 + k);
    if (!last) {
      a.hit("drums", snare(rng, 0.9f), b0 + 1);
      a.hit("drums", snare(rng, 0.9f), b0 + 3);
      const int hats = i >= 8 ? 16 : 8;
      // Hats double from eighths to sixteenths at bar index 8, and every second one is softer.
      for (int h = 0; h < hats; ++h) a.hit("hats", hat(rng, h % 2 == 0 ? 0.8f : 0.5f), b0 + 4.0 * h / hats);
      if (i % 4 == 3) {
        a.hit("timp", timpani(45, 0.7f), b0 + 3.5);
        a.hit("timp", timpani(40, 0.8f), b0 + 3.75);
      }
    } else {
      a.hit("drums", snare(rng, 0.9f), b0 + 1);
      const float toms[5] = {52, 50, 47, 45, 40};  // fill into the loop, then a breath
      // The toms run from beat 2 to beat 3 of the bar, rising from 0.6 to 0.92, and nothing new
      // starts after them.
      for (int t = 0; t < 5; ++t) a.hit("drums", tom(toms[t], 0.6f + 0.08f * t), b0 + 2.0 + 0.25 * t);
    }
    // Brass stabs in the first half, the lead line in the second.
    if (i < 8) {
      // The two middle pad notes, an octave up: 55 and 59 become 67 and 71.
      a.chord("brass", brass, b0, 0.35, std::array<float, 2>{bar.pad[1] + 12.0f, bar.pad[2] + 12.0f}, 0.8f);
      a.chord("brass", brass, b0 + 2.5, 0.35, std::array<float, 2>{bar.pad[1] + 12.0f, bar.pad[2] + 12.0f}, 0.7f);
    }
  }
  a.hit("drums", cymbal(rng, 0.7f), 0);
  a.hit("drums", cymbal(rng, 0.8f), 32);
  struct N {
    double at, len;
    float midi;
  };
  const std::vector<N> lead = {
      {32, 1, 76}, {33, 1, 79}, {34, 1, 78}, {35, 1, 76}, {36, 2, 74}, {38, 2, 71}, {40, 1, 72},
      {41, 1, 76}, {42, 1, 79}, {43, 1, 76}, {44, 3, 78}, {47, 1, 81}, {48, 1, 81}, {49, 1, 79},
      {50, 1, 76}, {51, 1, 72}, {52, 2, 76}, {54, 2, 79}, {56, 2, 78}, {58, 2, 75}, {60, 1.8, 71},
  };
  for (const N& n : lead) {
    // The lead uses the brass instrument on its own part, so its mix is set apart from the stabs.
    a.note("lead", brass, n.at, n.len * 0.9, n.midi, 0.85f);
    a.note("lead", brass, n.at, n.len * 0.9, n.midi - 12, 0.55f);
  }
  a.setMix("pad", 0.7f, -0.3f, 0.35f);
  a.setMix("bass", 0.75f, 0.0f, 0.05f);
  a.setMix("stab", 0.45f, -0.45f, 0.2f);
  a.setMix("drums", 0.7f, 0.0f, 0.15f);
  a.setMix("hats", 0.5f, 0.4f, 0.1f);
  a.setMix("timp", 0.7f, 0.1f, 0.25f);
  a.setMix("brass", 0.6f, 0.3f, 0.25f);
  a.setMix("lead", 0.75f, 0.25f, 0.3f);
  return a.render();
}

}  // namespace

// The name picks the track on the command line and also seeds its rng, so renaming one changes its
// noise. Trimming is off because a shorter file would break the loop.
std::vector<SoundDef> musicSounds() {
  return {
      {"main", menuTheme, 0.002f, 0.06f, true, false},
      {"playBg", battleTrack, 0.002f, 0.06f, true, false},
  };
}

}  // namespace soundgen
