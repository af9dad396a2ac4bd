#pragma once
// The game's sounds by name. The names are the clip names the game asks for (the file
// names without extension); the game's sound groups list them (assets/Sounds/SoundGroups.json).

#include <filesystem>
#include <string>
#include <vector>

#include "Wave.h"

namespace soundgen {

struct NamedWave {
  std::string name;
  Wave wave;
};

// Effects and interface sounds, the same in every language.
std::vector<NamedWave> MakeEffects();
// The music loops, each a whole number of bars that loops without a seam.
std::vector<NamedWave> MakeMusic();

// One language's countdown lines: "Countdown 3", "Countdown 2", "Countdown 1",
// "Countdown Go".
struct Language {
  std::string folder;              // the language's name, as the game's folders spell it
  std::string voice;               // the speech synthesizer's voice
  std::vector<std::string> words;  // three, two, one, go
};
const std::vector<Language>& Languages();

// The countdown lines of a language: spoken by the speech synthesizer at `espeak`
// when it is given and works, otherwise tones (rising in pitch, a long high "go").
std::vector<NamedWave> MakeCountdown(const Language& language, const std::filesystem::path& espeak,
                                     const std::filesystem::path& scratch, bool& spoken);

}  // namespace soundgen
