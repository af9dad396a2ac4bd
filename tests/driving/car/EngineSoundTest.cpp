#include "driving/car/EngineSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"

namespace driving {
namespace {

struct Capture {
  std::vector<float> left;  // one channel of the captured mix
  int rate = 0;

  // Swings through zero, counted with a little hysteresis so that noise adds none.
  int ZeroCrossings() const {
    constexpr float margin = 0.03f;
    int crossings = 0;
    int side = 0;
    for (float v : left) {
      int now = v > margin ? 1 : (v < -margin ? -1 : side);
      crossings += side != 0 && now != side;
      side = now;
    }
    return crossings;
  }
  float Peak() const {
    float peak = 0.0f;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    return peak;
  }
};

// Plays `frames` frames of the engine sound and answers what the mixer made of them.
Capture Listen(engine::test::TestEngine& t, int frames) {
  auto& mixer = engine::AudioMixer::Get();
  mixer.StartCapture();
  t.Step(frames);
  auto clip = mixer.StopCapture();
  Capture capture;
  capture.rate = clip->Frequency();
  for (std::size_t i = 0; i < clip->Data().size(); i += 2) capture.left.push_back(clip->Data()[i]);
  return capture;
}

EngineSound* MakeEngine() {
  return engine::GameObject::Create("extEngineSound")->AddComponent<EngineSound>();
}

TEST(EngineSound, PlaysWhileEnabledAndFallsSilentWhenDisabled) {
  engine::test::TestEngine t;
  EngineSound* sound = MakeEngine();
  sound->SetCurrentRpm(2000.0f);
  t.Step();
  EXPECT_GT(Listen(t, 10).Peak(), 0.05f);
  sound->SetEnabled(false);
  t.Step();
  EXPECT_EQ(Listen(t, 10).Peak(), 0.0f);
}

TEST(EngineSound, PitchFollowsTheRpm) {
  engine::test::TestEngine t;
  EngineSound* sound = MakeEngine();
  sound->SetCurrentRpm(1500.0f);
  t.Step(5);
  const int low = Listen(t, 30).ZeroCrossings();
  sound->SetCurrentRpm(6000.0f);
  t.Step(5);
  const int high = Listen(t, 30).ZeroCrossings();
  // The same waveform four times as fast crosses zero four times as often.
  EXPECT_NEAR(static_cast<float>(high) / static_cast<float>(low), 4.0f, 0.4f);
}

TEST(EngineSound, LettingGoOfTheGasCracklesOnlyWithCracklingOn) {
  for (bool crackling : {false, true}) {
    engine::test::TestEngine t;
    EngineSound* sound = MakeEngine();
    sound->SetCurrentRpm(6000.0f);
    sound->SetGasPedalPressing(true);
    // Heard throughout: headless, a sound is made only while the mix is kept.
    Listen(t, 5);
    sound->SetCrackling(crackling);
    sound->SetGasPedalPressing(false);
    sound->PlayGasReleased();
    Listen(t, 1);
    const float withPops = Listen(t, 30).Peak();
    const float after = Listen(t, 30).Peak();  // the burst is over
    if (crackling) {
      EXPECT_GT(withPops, after + 0.2f);
    } else {
      EXPECT_NEAR(withPops, after, 0.05f);
    }
  }
}

}  // namespace
}  // namespace driving
