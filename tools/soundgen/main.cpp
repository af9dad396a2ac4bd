// soundgen: writes the game's sounds under a Sounds folder:
//   NonLanguage/<name>.wav                the effects, the click and the music loops
//   MultiLanguage/<Language>/<name>.wav   the countdown voice of each language
//
//   soundgen --out DIR [--espeak PATH]
//
// With --espeak the countdown is spoken by that speech synthesizer; without it, or
// where it fails, the countdown is tones. The output depends on nothing else, so
// every run on one machine writes the same files.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "SoundSet.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out, espeak;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--espeak") == 0 && i + 1 < argc) {
      espeak = argv[++i];
    } else {
      std::fprintf(stderr, "usage: soundgen --out DIR [--espeak PATH]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: soundgen --out DIR [--espeak PATH]\n");
    return 2;
  }
  std::error_code ec;
  if (!espeak.empty() && !fs::exists(espeak, ec)) espeak.clear();

  int written = 0;
  auto write = [&](const fs::path& folder, const soundgen::NamedWave& sound) {
    if (!soundgen::WriteWav(folder / (sound.name + ".wav"), sound.wave)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / sound.name).c_str());
      return false;
    }
    ++written;
    return true;
  };

  const fs::path shared = out / "NonLanguage";
  for (const auto& sound : soundgen::MakeEffects()) {
    if (!write(shared, sound)) return 1;
  }
  for (const auto& sound : soundgen::MakeMusic()) {
    if (!write(shared, sound)) return 1;
  }

  const fs::path scratch = out / ".scratch";
  fs::create_directories(scratch, ec);
  for (const auto& language : soundgen::Languages()) {
    bool spoken = false;
    for (const auto& sound : soundgen::MakeCountdown(language, espeak, scratch, spoken)) {
      if (!write(out / "MultiLanguage" / language.folder, sound)) return 1;
    }
    std::printf("soundgen: %s countdown %s\n", language.folder.c_str(), spoken ? "spoken" : "as tones");
  }
  fs::remove_all(scratch, ec);
  std::printf("soundgen: %d sounds in %s\n", written, out.c_str());
  return 0;
}
