/*
 * Turns formulas over time into samples. The oscillators take a phase in cycles, so a caller
 * passes frequency times time, and the envelopes take seconds since the voice began. A voice
 * multiplies the two, and AddVoice samples it at the wave's own rate and mixes it in.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double Sine(double phase) { return std::sin(2.0 * kPi * phase); }

double Saw(double phase) {
  double v = 0.0;
  for (int k = 1; k <= 8; ++k) v += Sine(phase * k) / k;
  return v * (2.0 / kPi);
}

double Square(double phase) {
  double v = 0.0;
  for (int k = 1; k <= 9; k += 2) v += Sine(phase * k) / k;
  return v * (4.0 / kPi);
}

// Starts at -1 for phase 0, where the sine-based oscillators start at 0.
double Triangle(double phase) {
  double p = phase - std::floor(phase);
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
  if (t < 0.0 || t >= length) return 0.0;
  double level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  const double untilEnd = length - t;
  // Scales whatever level was reached, so a note too short for its attack and decay still fades
  // out.
  if (untilEnd < release) level *= untilEnd / release;
  return level;
}

double Decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

void AddVoice(Wave& wave, double start, double seconds, const std::function<double(double t)>& voice) {
  const auto first = static_cast<std::size_t>(std::llround(start * wave.rate));
  const auto count = static_cast<std::size_t>(std::llround(seconds * wave.rate));
  wave.Reserve(first + count);
  for (std::size_t i = 0; i < count; ++i) {
    // Adds rather than overwrites, so overlapping voices mix; the sum may pass 1 until Normalize
    // scales it.
    wave.samples[first + i] += static_cast<float>(voice(static_cast<double>(i) / wave.rate));
  }
}

void LowPass(Wave& wave, double cutoffHz) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / wave.rate);
  double y = 0.0;
  for (float& s : wave.samples) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

}  // namespace soundgen
