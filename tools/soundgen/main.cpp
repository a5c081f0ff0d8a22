// soundgen: renders the game's synthesised sounds to 16-bit WAV files.
//
//   soundgen --list              print the name of every sound, one per line
//   soundgen OUTDIR NAME...      render the named sounds to OUTDIR/NAME.wav
//
// Output is 44.1 kHz, peak-normalised to -1 dBFS, with short fades at both ends;
// the same name always gives the same bytes.
#include "effects.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace soundgen {
namespace {

std::vector<SoundDef> catalogue() {
  std::vector<SoundDef> all;
  addGunSounds(all);
  addWorldSounds(all);
  addVoiceSounds(all);
  addUiSounds(all);
  for (auto& m : musicSounds()) all.push_back(std::move(m));
  return all;
}

void put16(FILE* f, uint16_t v) {
  std::fputc(v & 0xff, f);
  std::fputc(v >> 8, f);
}
void put32(FILE* f, uint32_t v) {
  put16(f, v & 0xffff);
  put16(f, v >> 16);
}

bool writeWav(const std::string& path, const Stereo& s, bool stereo) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint16_t ch = stereo ? 2 : 1;
  const uint32_t frames = static_cast<uint32_t>(s.size()), bytes = frames * ch * 2;
  std::fwrite("RIFF", 1, 4, f);
  put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);
  put16(f, ch);
  put32(f, kRate);
  put32(f, kRate * ch * 2);
  put16(f, ch * 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, bytes);
  auto q = [](float x) {
    return static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
  };
  for (uint32_t i = 0; i < frames; ++i) {
    put16(f, q(s.l[i]));
    if (stereo) put16(f, q(s.r[i]));
  }
  return std::fclose(f) == 0;
}

bool render(const SoundDef& def, const std::string& dir) {
  Rng rng = Rng::fromName(def.name);
  Stereo s = def.render(rng);
  if (!def.stereo) {
    blockDc(s.l);
    if (def.trimSilence) trimTail(s.l);
    s.r = s.l;
  }
  // One gain for both channels keeps the stereo image.
  const float p = std::max(peak(s.l), peak(s.r));
  if (p <= 0) {
    std::fprintf(stderr, "soundgen: %s is silent\n", def.name.c_str());
    return false;
  }
  const float g = std::pow(10.0f, -1.0f / 20.0f) / p;
  scale(s.l, g);
  scale(s.r, g);
  fadeEnds(s.l, def.fadeIn, def.fadeOut);
  fadeEnds(s.r, def.fadeIn, def.fadeOut);
  const std::string path = dir + "/" + def.name + ".wav";
  if (!writeWav(path, s, def.stereo)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace soundgen

int main(int argc, char** argv) {
  using namespace soundgen;
  const auto all = catalogue();
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto& d : all) std::printf("%s\n", d.name.c_str());
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: soundgen --list | soundgen OUTDIR NAME...\n");
    return 2;
  }
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const SoundDef* def = nullptr;
    for (const auto& d : all)
      if (d.name == argv[i]) def = &d;
    if (!def) {
      std::fprintf(stderr, "soundgen: no sound named %s\n", argv[i]);
      ++failures;
      continue;
    }
    if (!render(*def, argv[1])) ++failures;
  }
  return failures ? 1 : 0;
}
