// What a ride sounds like, measured on the mix the null audio device captures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CarTestRide.h"
#include "content/audio/AudioControllerBase.h"
#include "content/audio/AudioStream.h"
#include "content/audio/MusicManager.h"
#include "driving/car/EngineSound.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"

namespace driving {
namespace {

// The root of the mean squared sample, a measure of loudness: samples of 0.3 and -0.3 give 0.3,
// where a plain mean would give 0. An empty clip yields 0 instead of a division by zero.
double Rms(const engine::AudioClip& clip) {
  double sum = 0.0;
  for (float s : clip.Data()) sum += static_cast<double>(s) * s;
  return clip.Data().empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.Data().size()));
}

// The largest sample regardless of sign; 0 means that each sample is silent.
float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.Data()) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Returns what was mixed while the engine ran for `seconds`. Volumes and mutes must be set before
// the call to apply to the whole clip.
std::shared_ptr<engine::AudioClip> Capture(testing::CarTestRide& ride, double seconds) {
  engine::AudioSettings::StartCapture();
  ride.engine.StepSeconds(seconds);
  return engine::AudioSettings::StopCapture();
}

TEST(CarSoundMix, TheEffectsGroupsMuteSilencesExactlyTheEngineAndTheCrash) {
  testing::CarTestRide ride(7, 0);
  ASSERT_TRUE(ride.car);
  ride.Drive();
  ride.engine.StepSeconds(2.5);  // past the countdown, under way
  content::MusicManager* music = ride.car->musicManager.Get();
  ASSERT_TRUE(music && music->Source());
  music->MusicVolume(1.0f);
  // Plays the sound without crashing the car, so the ride goes on and the engine keeps sounding
  // beside it.
  content::AudioControllerBase::PlayOnSource(ride.car->crashSound.Get());

  // The comparisons below mean something only if all three sources really play.
  ASSERT_TRUE(ride.car->extEngineSound->GetComponent<engine::AudioSource>()->IsPlaying());
  ASSERT_TRUE(ride.car->crashSound->IsPlaying());
  ASSERT_TRUE(music->Source()->IsPlaying());
  auto all = Capture(ride, 0.3);

  auto* fx = content::AudioControllerBase::GetGroup(content::AudioGroupSettings::FX);
  fx->Mute(true);
  auto musicOnly = Capture(ride, 0.3);
  EXPECT_GT(Rms(*musicOnly), 0.01) << "the music plays on";
  EXPECT_GT(Rms(*all), Rms(*musicOnly) * 1.2) << "the engine and the crash were in the mix";

  music->MusicVolume(0.0f);
  auto rest = Capture(ride, 0.3);
  // An exact zero, not merely quiet: any source outside the muted group and the music would show
  // here.
  EXPECT_EQ(Peak(*rest), 0.0f) << "with the music off, the muted effects leave nothing";

  fx->Mute(false);
  auto effects = Capture(ride, 0.3);
  // The music is still at volume 0, so this sound comes from the effects.
  EXPECT_GT(Rms(*effects), 0.005) << "unmuted, the engine is heard again";
}

TEST(CarSoundMix, TheCountdownSpeaksEachStepInTheVoiceGroup) {
  testing::CarTestRide ride(7, 0);
  auto* voice = content::AudioControllerBase::GetGroup(content::AudioGroupSettings::VOICE);
  std::vector<std::string> heard;
  // Ends once four lines were heard, or after 300 frames, 5 s, if some are missing.
  for (int frame = 0; frame < 300 && heard.size() < 4; ++frame) {
    ride.engine.Step(1);
    for (const auto& stream : voice->elements) {
      // A stream that is not playing may still have a clip, so it counts as silent.
      const std::string line = stream->playing ? stream->GetClipName() : "";
      // A line lasts many frames but is noted once, in the order first heard.
      if (!line.empty() && std::find(heard.begin(), heard.end(), line) == heard.end()) heard.push_back(line);
    }
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Countdown 3", "Countdown 2", "Countdown 1", "Countdown Go"}));
}

}  // namespace
}  // namespace driving
