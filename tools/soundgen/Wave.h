#pragma once
// Wave: a mono sound as float samples in -1..1 at a fixed rate, and its WAV file form
// (16-bit PCM, the layout the game's loader reads).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;

struct Wave {
  int rate = kRate;
  std::vector<float> samples;

  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
  // Grows the wave to hold `count` samples.
  void Reserve(std::size_t count) {
    if (samples.size() < count) samples.resize(count, 0.0f);
  }
  // Scales the wave so its loudest sample is `peak`; a silent wave stays silent.
  void Normalize(float peak);
  // Drops the quiet ends (below `threshold`), keeping `pad` seconds before and after.
  void Trim(float threshold, double pad);
};

// Writes the file through a temporary beside it, so a reader never sees half a file.
bool WriteWav(const std::filesystem::path& file, const Wave& wave);
// Reads a 16-bit PCM WAV (mono, or stereo mixed down); nullopt when it is not one.
std::optional<Wave> ReadWav(const std::filesystem::path& file);

}  // namespace soundgen
