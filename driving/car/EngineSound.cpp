/*
 * Synthesises the engine's sound sample by sample instead of playing a recording. The setters keep
 * the game's view of the car, and PushTone turns it into target values stored in the atomics of a
 * shared Voice. The generator that Awake installs on the audio source calls Voice::Generate, which
 * glides towards those targets and mixes two wavetables, filtered noise and short pops. Only the
 * atomics may be touched from both sides; the rest of Voice belongs to the mixer thread.
 */
#include "driving/car/EngineSound.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace driving {
namespace {

constexpr int kTableSize = 1024;
using Table = std::array<float, kTableSize + 1>;  // one guard sample for interpolation

// One cycle of a sum of harmonics, amplitude(k) for k = 1..count, normalised to a peak of 1.
template <typename Amplitude>
Table MakeTable(int count, Amplitude amplitude) {
  Table table{};
  float peak = 0.0f;
  for (int i = 0; i < kTableSize; ++i) {
    double x = static_cast<double>(i) / kTableSize;
    double sum = 0.0;
    // The offset of 0.3 * k * k shifts each harmonic differently, so that their crests do not all
    // fall on the same point of the cycle.
    for (int k = 1; k <= count; ++k) sum += amplitude(k) * std::sin(2.0 * 3.141592653589793 * k * x + 0.3 * k * k);
    table[static_cast<std::size_t>(i)] = static_cast<float>(sum);
    peak = engine::Mathf::Max(peak, std::fabs(table[static_cast<std::size_t>(i)]));
  }
  for (float& v : table) v /= peak;
  table[kTableSize] = table[0];
  return table;
}

// A round, low note and a rasping one rich in odd harmonics.
const Table& DarkTable() {
  static const Table table = MakeTable(4, [](int k) { return 1.0 / (k * k); });
  return table;
}
const Table& BrightTable() {
  static const Table table = MakeTable(14, [](int k) { return (k % 2 ? 1.3 : 1.0) / k; });
  return table;
}

float Lookup(const Table& table, float phase) {
  const float position = phase * kTableSize;
  // A phase just below 1 can round up to position 1024. Holding the index at 1023 means i + 1
  // reaches the guard sample at most. A phase of 0.25 lands exactly on entry 256.
  const auto i = std::min(static_cast<std::size_t>(position), static_cast<std::size_t>(kTableSize - 1));
  const float t = position - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * t;
}

// Moves a phase in [0, 1) on by a step below 1.
void Advance(float& phase, float step) {
  // One subtraction is enough for such steps: 12,000 rpm at a rate of 48,000 gives 12000 / 30 /
  // 48000, about 0.0083.
  phase += step;
  if (phase >= 1.0f) phase -= 1.0f;
}

}  // namespace

// The tone's inputs (written by the game, read by the mixer thread) and the
// synthesis state (mixer thread only).
struct EngineSound::Voice {
  std::atomic<float> rpm{800.0f};
  std::atomic<float> load{0.15f};
  std::atomic<float> rush{0.0f};
  std::atomic<int> popsRequested{0};
  std::atomic<bool> reset{true};

  float phase = 0.0f;
  float crankPhase = 0.0f;
  float smoothRpm = 800.0f;
  float smoothLoad = 0.15f;
  float smoothRush = 0.0f;
  float intake = 0.0f;  // low-passed noise, bright
  float wind = 0.0f;    // low-passed noise, dark
  std::uint32_t noise = 0x9E3779B9u;
  int popsPending = 0;
  int popSamples = 0;   // left of the current pop
  int gapSamples = 0;   // before the next pop
  float popLevel = 0.0f;
  float popDecay = 1.0f;

  float White() {
    // A xorshift step: a state of 0 would stay 0 for good, so the seed must not be zero. The
    // result is scaled to the range -1 to 1.
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<float>(noise) * (2.0f / 4294967296.0f) - 1.0f;
  }
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (White() * 0.5f + 0.5f); }

  void Generate(std::span<float> out, int channels, int rate) {
    // Jumps straight to the targets instead of gliding and drops waiting pops. The flag starts out
    // true, so the first block begins at the current tone.
    if (reset.exchange(false)) {
      smoothRpm = rpm.load(std::memory_order_relaxed);
      smoothLoad = load.load(std::memory_order_relaxed);
      smoothRush = rush.load(std::memory_order_relaxed);
      popsPending = popSamples = gapSamples = 0;
      popsRequested.store(0);
    }
    // Reading and clearing in one atomic step means a request made meanwhile is neither lost nor
    // counted twice.
    popsPending += popsRequested.exchange(0);
    const Table& dark = DarkTable();
    const Table& bright = BrightTable();
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    if (frames == 0) return;
    // The inputs glide over ~8 ms: one step per block, spread evenly over its samples.
    const float keep = std::exp(-static_cast<float>(frames) / (0.008f * static_cast<float>(rate)));
    const float step = 1.0f / static_cast<float>(frames);
    // With 512 frames at a rate of 48,000, keep is exp(-512 / 384), about 0.26, so a block covers
    // about 74 percent of the gap, and each sample adds 1/512 of that.
    auto glide = [&](float from, const std::atomic<float>& target) {
      const float to = target.load(std::memory_order_relaxed);
      return (to + (from - to) * keep - from) * step;
    };
    const float rpmStep = glide(smoothRpm, rpm), loadStep = glide(smoothLoad, load), rushStep = glide(smoothRush, rush);
    for (std::size_t i = 0; i < frames; ++i) {
      smoothRpm += rpmStep;
      smoothLoad += loadStep;
      smoothRush += rushStep;

      // Four cylinders fire twice per crank turn: rpm / 60 × 2 Hz.
      const float firing = smoothRpm / 30.0f / static_cast<float>(rate);
      Advance(phase, firing);
      Advance(crankPhase, firing * 0.5f);
      const float tone = Lookup(dark, phase) * (1.0f - smoothLoad) + Lookup(bright, phase) * smoothLoad;
      const float rumble = Lookup(dark, crankPhase) * 0.4f;

      float white = White();
      intake += (white - intake) * 0.25f;
      wind += (white - wind) * 0.015f;

      float pop = 0.0f;
      if (popSamples > 0) {
        pop = white * popLevel;
        popLevel *= popDecay;
        // The gap of 25 to 90 ms is drawn when a pop ends and counts down only while another pop
        // is pending.
        if (--popSamples == 0) gapSamples = static_cast<int>(Uniform(0.025f, 0.09f) * rate);
      } else if (popsPending > 0 && --gapSamples <= 0) {
        --popsPending;
        popSamples = static_cast<int>(Uniform(0.004f, 0.012f) * rate);
        popLevel = Uniform(0.35f, 0.8f);
        // Chosen so that the level falls to exp(-5), under 1 percent, by the pop's last sample,
        // whatever its length.
        popDecay = std::exp(-5.0f / static_cast<float>(popSamples));
      }

      // The tone's gain rises from 0.25 without load to 0.55 at full load. The sum can exceed full
      // scale, hence the clamp below.
      float sample = (tone + rumble) * (0.25f + 0.3f * smoothLoad) + intake * 0.12f * smoothLoad +
                     wind * 2.5f * smoothRush * 0.35f + pop;
      sample = engine::Mathf::Clamp(sample, -1.0f, 1.0f);
      for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = sample;
    }
  }
};

EngineSound::EngineSound() : voice(std::make_shared<Voice>()) {}

EngineSound::~EngineSound() = default;

void EngineSound::Awake() {
  auto* audio = GetComponent<engine::AudioSource>();
  if (!audio) audio = gameObject()->AddComponent<engine::AudioSource>();
  source = audio;
  audio->SetVolume(masterVolume);
  auto shared = voice;
  // The generator holds its own share of the Voice, so the synthesis state stays alive for the
  // mixer thread even after this component is destroyed.
  audio->SetGenerator([shared](std::span<float> samples, int channels, int rate) {
    shared->Generate(samples, channels, rate);
  });
  PushTone();
}

void EngineSound::OnEnable() {
  if (source) source->Play();
}

void EngineSound::OnDisable() {
  if (source) source->Stop();
}

void EngineSound::SetCurrentRpm(float rpm) {
  currentRpm = engine::Mathf::Clamp(rpm, 0.0f, 12000.0f);
  voice->rpm.store(currentRpm, std::memory_order_relaxed);
}

void EngineSound::SetShifting(bool value) {
  shifting = value;
  PushTone();
}

void EngineSound::SetSpeed(float kmh) {
  speed = kmh;
  PushTone();
}

void EngineSound::SetTopSpeed(float kmh) {
  topSpeed = kmh;
  PushTone();
}

void EngineSound::SetBrake(float value) {
  brake = value;
  PushTone();
}

void EngineSound::SetNeutral(bool value) {
  neutral = value;
  PushTone();
}

void EngineSound::SetGasPedalPressing(bool pressing) {
  gasPedalPressing = pressing;
  PushTone();
}

// 6,000 rpm asks for 2 + 2 = 4 pops, 800 rpm for 2. Generate spaces them out.
void EngineSound::PlayGasReleased() {
  if (!crackling) return;
  // More pops from a high-revving engine.
  voice->popsRequested.fetch_add(2 + engine::Mathf::FloorToInt(currentRpm / 2500.0f));
}

void EngineSound::SetCrackling(bool value) { crackling = value; }

void EngineSound::SetMasterVolume(float volume) {
  // The volume is kept even without a source, and Awake applies it.
  masterVolume = engine::Mathf::Clamp01(volume);
  if (source) source->SetVolume(masterVolume);
}

// Only raises a flag, since the synthesis state is the mixer thread's; the next block acts on it.
void EngineSound::ClearSounds() { voice->reset.store(true); }

// The order sets the priority: a gear shift overrides the gas pedal, and the pedal overrides the
// brake.
void EngineSound::PushTone() {
  float load;
  if (shifting) {
    load = 0.25f;  // the clutch is out for a moment
  } else if (gasPedalPressing) {
    load = neutral ? 0.7f : 1.0f;  // revving in place pulls less than driving
  } else if (brake < -0.1f) {
    load = 0.05f;  // engine braking
  } else {
    load = 0.15f;
  }
  voice->rpm.store(currentRpm, std::memory_order_relaxed);
  voice->load.store(load, std::memory_order_relaxed);
  // 120 of a top speed of 200 gives 0.6; a top speed of 0 gives no wind instead of a division by
  // zero.
  voice->rush.store(topSpeed > 0.0f ? engine::Mathf::Clamp01(speed / topSpeed) : 0.0f, std::memory_order_relaxed);
}

}  // namespace driving
