// The music: three loops of eight bars, each with drums, bass, a chord pad and an
// arpeggio. Every note ends inside the loop, so the loops repeat without a seam.

#include <array>
#include <cmath>

#include "SoundSet.h"
#include "Synth.h"

namespace soundgen {
namespace {

struct Track {
  const char* name;
  double bpm;
  int root;                           // MIDI note of the key
  std::array<std::array<int, 3>, 4> chords;  // per bar, semitones above the root
  int arpeggioPattern;                // which of the arpeggio orders
  bool halfTimeDrums;
  std::uint32_t seed;
};

void AddDrums(Wave& wave, const Track& track, double beat, int beats) {
  Noise noise(track.seed);
  for (int b = 0; b < beats; ++b) {
    const double at = b * beat;
    if (!track.halfTimeDrums || b % 2 == 0) {
      AddVoice(wave, at, 0.3, [](double t) { // A kick falling from about 195 Hz to 45 Hz.
        return 0.55 * Decay(t, 0.07) * Sine(45.0 * t + 3.0 * (1.0 - Decay(t, 0.02))); });
    }
    if (b % 4 == 1 || b % 4 == 3) {
      AddVoice(wave, at, 0.2, [&noise](double t) { return 0.22 * Decay(t, 0.045) * noise.Next(); });
    }
    for (int h = 0; h < 2; ++h) {
      AddVoice(wave, at + h * beat / 2.0, 0.05, [&noise](double t) {
        return 0.07 * Decay(t, 0.012) * noise.Next();
      });
    }
  }
}

Wave MakeTrack(const Track& track) {
  constexpr int kBars = 8;
  const double beat = 60.0 / track.bpm;
  const double bar = 4.0 * beat;
  Wave wave;
  wave.Reserve(static_cast<std::size_t>(std::llround(kBars * bar * wave.rate)));

  AddDrums(wave, track, beat, kBars * 4);
  for (int b = 0; b < kBars; ++b) {
    const auto& chord = track.chords[static_cast<std::size_t>(b % 4)];
    const double start = b * bar;
    // The pad: the chord held for the bar, soft saw tones.
    for (int interval : chord) {
      const double hz = NoteHz(track.root + 12 + interval);
      AddVoice(wave, start, bar, [hz, bar](double t) {
        return 0.06 * Adsr(t, bar, 0.25, 0.3, 0.8, 0.3) * (Saw(hz * t) + Saw(hz * 1.003 * t));
      });
    }
    // The bass: the chord's root on every eighth.
    const double bassHz = NoteHz(track.root - 12 + chord[0]);
    for (int e = 0; e < 8; ++e) {
      const double length = beat / 2.0;
      AddVoice(wave, start + e * length, length, [bassHz, length](double t) {
        return 0.22 * Adsr(t, length, 0.005, 0.08, 0.6, 0.03) * (Triangle(bassHz * t) + 0.3 * Square(bassHz * t));
      });
    }
    // The arpeggio on sixteenths, over the second half of the loop only.
    if (b >= kBars / 2) {
      static constexpr std::array<std::array<int, 4>, 3> orders{{{0, 1, 2, 1}, {0, 2, 1, 2}, {2, 1, 0, 1}}};
      const auto& order = orders[static_cast<std::size_t>(track.arpeggioPattern % 3)];
      for (int s = 0; s < 16; ++s) {
        const int note = track.root + 24 + chord[static_cast<std::size_t>(order[static_cast<std::size_t>(s % 4)])];
        const double hz = NoteHz(note);
        const double length = beat / 4.0;
        AddVoice(wave, start + s * length, length, [hz, length](double t) {
          return 0.08 * Adsr(t, length, 0.003, 0.05, 0.4, 0.02) * Square(hz * t);
        });
      }
    }
  }
  // Exactly the loop's length: nothing rings past the end.
  wave.samples.resize(static_cast<std::size_t>(std::llround(kBars * bar * wave.rate)));
  wave.Normalize(0.8f);
  return wave;
}

}  // namespace

std::vector<NamedWave> MakeMusic() {
  static const Track tracks[] = {
      {"Music - Cruise", 112.0, 57, {{{0, 3, 7}, {-4, 0, 3}, {-7, -4, 0}, {-2, 2, 5}}}, 0, false, 101u},
      {"Music - Night Run", 124.0, 52, {{{0, 3, 7}, {5, 8, 12}, {3, 7, 10}, {-2, 2, 5}}}, 1, false, 202u},
      {"Music - Overdrive", 136.0, 55, {{{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}}}, 2, true, 303u},
  };
  std::vector<NamedWave> out;
  for (const Track& track : tracks) out.push_back({track.name, MakeTrack(track)});
  return out;
}

}  // namespace soundgen
