#pragma once
// Small clips for the audio tests: a steady tone of a given length, so what plays and
// for how long is known exactly.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::testing {

inline std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, float seconds, float level = 0.5f) {
  constexpr int rate = 48000;
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = level * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / rate));
  }
  return engine::AudioClip::Create(name, 1, rate, std::move(samples));
}

// Root mean square of a captured stereo mix.
inline double Rms(const engine::AudioClip& clip) {
  double sum = 0.0;
  for (float s : clip.Data()) sum += static_cast<double>(s) * s;
  return clip.Data().empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.Data().size()));
}

}  // namespace content::testing
