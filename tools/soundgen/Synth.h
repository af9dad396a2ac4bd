#pragma once
// Synth: the building blocks of the sounds: oscillators, a seeded noise source, note
// pitches and envelopes, and writing a voice into a wave at a time.

#include <cstdint>
#include <functional>

#include "Wave.h"

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;

// A seeded noise source, the same sequence on every run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // -1..1
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

double Sine(double phase);      // phase in cycles
double Saw(double phase);       // band-limited by a few harmonics
double Square(double phase);    // band-limited by a few harmonics
double Triangle(double phase);

// Pitch of a MIDI note number (69 is A4, 440 Hz).
double NoteHz(int note);

// Attack, decay to a sustain level, hold, release; 0 outside 0..length.
double Adsr(double t, double length, double attack, double decay, double sustain, double release);
// Exponential fall from 1 with the given time constant.
double Decay(double t, double tau);

// Adds `seconds` of the voice, starting at `start` seconds, into the wave (growing it).
void AddVoice(Wave& wave, double start, double seconds, const std::function<double(double t)>& voice);

// A one-pole low-pass over the whole wave.
void LowPass(Wave& wave, double cutoffHz);

}  // namespace soundgen
