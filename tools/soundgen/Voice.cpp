// The countdown voice: spoken lines from the speech synthesizer when there is one,
// else tones.

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <system_error>

#include "SoundSet.h"
#include "Synth.h"

// POSIX leaves this declaration to the program; Speak passes it on so the child gets the same
// environment.
extern char** environ;

namespace soundgen {
namespace {

// Indexed by line, in the order of Language::words; Tone relies on index 3 being the "go".
const char* const kLineNames[] = {"Countdown 3", "Countdown 2", "Countdown 1", "Countdown Go"};

// Runs the synthesizer without a shell: the words are arguments, never a command line.
bool Speak(const std::filesystem::path& espeak, const std::string& voice, const std::string& words,
           const std::filesystem::path& file) {
  const std::string program = espeak.string(), out = file.string();
  // The "--" ends the options, so words that began with a dash would still be read as text.
  std::vector<std::string> args = {program, "-v", voice, "-s", "150", "-w", out, "--", words};
  // These pointers reach into the strings of args, so args must not change or go away before the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Wave Tone(int line) {
  const bool go = line == 3;
  const double hz = go ? 1320.0 : 660.0;
  const double length = go ? 0.6 : 0.25;
  Wave wave;
  AddVoice(wave, 0.0, length, [hz, length](double t) {
    return 0.5 * Adsr(t, length, 0.005, 0.05, 0.7, 0.06) * (Sine(hz * t) + 0.25 * Sine(2.0 * hz * t));
  });
  wave.Normalize(0.7f);
  return wave;
}

}  // namespace

const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = {
      {"English", "en", {"three", "two", "one", "go!"}},
      {"Russian", "ru", {"три", "два", "один", "марш!"}},
      {"German", "de", {"drei", "zwei", "eins", "los!"}},
      {"French", "fr", {"trois", "deux", "un", "partez!"}},
      {"Spanish", "es", {"tres", "dos", "uno", "¡ya!"}},
  };
  return languages;
}

std::vector<NamedWave> MakeCountdown(const Language& language, const std::filesystem::path& espeak,
                                     const std::filesystem::path& scratch, bool& spoken) {
  std::vector<NamedWave> out;
  // Both the result for the caller and the mode of the loop below.
  spoken = !espeak.empty();
  for (int line = 0; line < 4; ++line) {
    Wave wave;
    if (spoken) {
      const auto file = scratch / (language.folder + "-" + std::to_string(line) + ".wav");
      std::optional<Wave> said;
      if (Speak(espeak, language.voice, language.words[static_cast<std::size_t>(line)], file)) said = ReadWav(file);
      std::error_code ec;
      // Runs whether or not speech worked; the error code keeps a missing file from throwing.
      std::filesystem::remove(file, ec);
      if (said && !said->samples.empty()) {
        wave = std::move(*said);
        // Trimming comes first, so its threshold applies to the level as recorded, not to the
        // scaled one.
        wave.Trim(0.01f, 0.03);
        wave.Normalize(0.85f);
      } else {
        // One language without speech makes the whole language tones, so its lines match.
        spoken = false;
        out.clear();
        line = -1;
        continue;
      }
    } else {
      wave = Tone(line);
    }
    out.push_back({kLineNames[line], std::move(wave)});
  }
  return out;
}

}  // namespace soundgen
