// The effects: horns, hits, crashes, pick-up chimes, tyre and engine loops, the click.

#include <cmath>

#include "SoundSet.h"
#include "Synth.h"

namespace soundgen {
namespace {

Wave Make(double seconds, const std::function<double(double)>& voice) {
  Wave wave;
  AddVoice(wave, 0.0, seconds, voice);
  return wave;
}

// A short bright chime of the given notes, one after the other.
Wave Chime(std::initializer_list<int> notes, double step, double ring) {
  Wave wave;
  double start = 0.0;
  for (int note : notes) {
    const double hz = NoteHz(note);
    AddVoice(wave, start, ring, [hz, ring](double t) {
      const double env = Decay(t, ring / 4.0) * std::min(1.0, t / 0.004);
      return 0.35 * env * (Sine(hz * t) + 0.4 * Sine(2.0 * hz * t) + 0.15 * Sine(3.01 * hz * t));
    });
    start += step;
  }
  wave.Normalize(0.7f);
  return wave;
}

}  // namespace

std::vector<NamedWave> MakeEffects() {
  std::vector<NamedWave> out;

  // The interface click: a short filtered tick.
  {
    Noise noise(7u);
    Wave click = Make(0.045, [&noise](double t) {
      return Decay(t, 0.006) * (0.6 * noise.Next() + 0.8 * Sine(2200.0 * t));
    });
    LowPass(click, 6000.0);
    click.Normalize(0.6f);
    out.push_back({"Button - Click", click});
  }

  // The player's horn: two tones, a little clipped; 1 s loops without a seam.
  out.push_back({"Horn", Make(1.0, [](double t) {
                   const double v = 0.5 * (Saw(415.0 * t) + Saw(523.0 * t));
                   return 0.35 * std::tanh(2.5 * v);
                 })});
  // A traffic car's protest: one lower tone.
  out.push_back({"Traffic Horn", Make(1.0, [](double t) { return 0.3 * std::tanh(2.0 * Square(330.0 * t)); })});

  // A knock: a low thump with some grit.
  {
    Noise noise(11u);
    Wave hit = Make(0.25, [&noise](double t) {
      return Decay(t, 0.04) * (0.5 * noise.Next() + 0.7 * Sine(70.0 * t - 30.0 * t * t));
    });
    LowPass(hit, 2500.0);
    hit.Normalize(0.7f);
    out.push_back({"Hit", hit});
  }

  // The crash: a heavy impact, glass and metal ringing out.
  {
    Noise noise(23u);
    Noise glass(29u);
    Wave crash = Make(1.6, [&](double t) {
      const double impact = Decay(t, 0.18) * noise.Next() + 0.8 * Decay(t, 0.09) * Sine(48.0 * t);
      const double metal = 0.25 * Decay(t, 0.5) * (Sine(431.0 * t) + Sine(677.0 * t) + 0.6 * Sine(1093.0 * t));
      const double shards = t > 0.05 ? 0.3 * Decay(t - 0.05, 0.25) * glass.Next() * (glass.Next() > 0.6f ? 1.0 : 0.1) : 0.0;
      return impact + metal + shards;
    });
    crash.Normalize(0.85f);
    out.push_back({"Crash", crash});
  }

  // An overtake close by: a rising and falling whoosh.
  {
    Noise noise(31u);
    Wave whoosh = Make(0.5, [&noise](double t) {
      const double env = std::sin(kPi * t / 0.5);
      return 0.4 * env * env * noise.Next();
    });
    LowPass(whoosh, 1800.0);
    whoosh.Normalize(0.5f);
    out.push_back({"Near Miss", whoosh});
  }

  // The drift: a squeal wavering three times a second over tyre noise; loops.
  {
    Noise noise(37u);
    out.push_back({"Tyre Squeal", Make(1.0, [&noise](double t) {
                     const double phase = 1180.0 * t - 30.0 / (2.0 * kPi * 3.0) * std::cos(2.0 * kPi * 3.0 * t);
                     return 0.18 * Sine(phase) + 0.08 * noise.Next();
                   })});
  }

  // A traffic car's engine: a low hum; loops.
  {
    Noise noise(41u);
    Wave hum = Make(1.0, [&noise](double t) {
      return 0.35 * Saw(55.0 * t) + 0.2 * Sine(110.0 * t) + 0.05 * noise.Next();
    });
    LowPass(hum, 900.0);
    hum.Normalize(0.5f);
    out.push_back({"Traffic Engine", hum});
  }

  // Pick-ups: a coin's two-note chime and a bonus's rising arpeggio.
  out.push_back({"Coin", Chime({83, 88}, 0.07, 0.35)});
  out.push_back({"Bonus", Chime({72, 76, 79, 84}, 0.08, 0.45)});
  return out;
}

}  // namespace soundgen
