/*
 * Plays clips, one-shots and generators through the engine one 1/60 s frame at a time and checks
 * what the sources report and what reaches the mix. Each test builds a TestEngine before its
 * sources, then steps it, so playback moves by whole frames. Timing tests read the source just
 * before and just after the frame on which a clip runs out. Level tests put steps between
 * StartCapture and StopCapture and read samples of the returned mix. The last tests save, load and
 * refuse clips, and check that resampling keeps their length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// A clip of `seconds` holding one value, at the output rate (so no resampling blur).
std::shared_ptr<AudioClip> Tone(float seconds, float value = 0.5f, int rate = 48000) {
  // Rounded, because a float product just under a whole number would lose a frame if truncated.
  // 0.5 s at 22050 gives 11025 frames.
  auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
  return AudioClip::Create("tone", 1, rate, std::vector<float>(frames, value));
}

// The clip may be null: the one-shot and generator tests bring their own sound.
AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip) {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->SetClip(std::move(clip));
  return source;
}

// Frames are 1/60 s of real time.
TEST(AudioPlayback, AClipEndsWhenItsLengthHasPlayed) {
  test::TestEngine t;
  ASSERT_TRUE(AudioSettings::NullDevice());
  auto* source = MakeSource("horn", Tone(1.0f));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // 59 frames of 800 samples are 47200 of the clip's 48000, so exactly one frame is left to play.
  t.Step(59);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 59.0f / 60.0f, 1e-3f);
  t.Step();
  EXPECT_FALSE(source->IsPlaying());
  // A clip that runs out rewinds to the start; it does not rest at sample 48000.
  EXPECT_EQ(source->TimeSamples(), 0);
}

TEST(AudioPlayback, PitchChangesHowLongAClipPlays) {
  struct Case {
    float pitch;
    int frames;  // frames until the 1 s clip ends
  } cases[] = {{2.0f, 30}, {0.5f, 120}, {1.5f, 40}};
  // The 60 frames of the clip are divided by the pitch: 60 / 1.5 = 40. Checking one frame early
  // and then on the frame catches an end that comes too soon as well as one too late.
  for (const auto& c : cases) {
    test::TestEngine t;
    auto* source = MakeSource("engine", Tone(1.0f));
    source->SetPitch(c.pitch);
    source->Play();
    t.Step(c.frames - 1);
    EXPECT_TRUE(source->IsPlaying()) << c.pitch;
    t.Step();
    EXPECT_FALSE(source->IsPlaying()) << c.pitch;
  }
}

TEST(AudioPlayback, LoopingTimePausingAndStopping) {
  test::TestEngine t;
  auto* source = MakeSource("music", Tone(0.5f));
  source->SetLoop(true);
  source->SetTime(0.25f);  // set while stopped: where Play starts
  source->Play();
  t.Step(30);  // 0.25 + 0.5 s, wrapped
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.25f, 1e-3f);

  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  t.Step(10);
  EXPECT_NEAR(source->Time(), 0.25f, 1e-3f);
  EXPECT_GT(source->TimeSamples(), 0);  // paused, not stopped
  source->UnPause();
  // Playback goes on from the held 0.25 s, and 6 frames add 0.1 s.
  t.Step(6);
  EXPECT_NEAR(source->Time(), 0.35f, 1e-3f);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f);
  source->SetEnabled(false);
  // Play on a disabled source is refused with a warning and leaves it stopped, without throwing.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(t.HasLog("cannot play while disabled", LogType::Warning));
}

TEST(AudioListenerRules, PauseHoldsTheSourcesThatDoNotIgnoreIt) {
  test::TestEngine t;
  auto* effect = MakeSource("crash", Tone(2.0f));
  auto* music = MakeSource("music", Tone(2.0f));
  music->SetIgnoreListenerPause(true);
  effect->Play();
  music->Play();
  t.Step(6);
  AudioListener::SetPause(true);
  t.Step(30);
  // The effect keeps the 0.1 s it had before the pause, while the music gains 30 more frames: 0.1
  // + 0.5 = 0.6 s.
  EXPECT_NEAR(effect->Time(), 0.1f, 1e-3f);
  EXPECT_NEAR(music->Time(), 0.6f, 1e-3f);
  EXPECT_TRUE(effect->IsPlaying());  // held, not paused by itself
  AudioListener::SetPause(false);
  t.Step(6);
  EXPECT_NEAR(effect->Time(), 0.2f, 1e-3f);
}

TEST(AudioListenerRules, ListenerVolumeScalesTheSourcesThatDoNotIgnoreIt) {
  // What is heard is the tone times the source volume times the listener volume, the last left out
  // when ignored: 0.5 * 0.5 * 0.5 = 0.125 in the third case. Mute wins over the rest.
  struct Case {
    float sourceVolume;
    bool ignoreListenerVolume;
    bool mute;
    float heard;  // of a 0.5 tone with the listener at 0.5
  } cases[] = {{1.0f, false, false, 0.25f}, {1.0f, true, false, 0.5f}, {0.5f, false, false, 0.125f},
               {1.0f, true, true, 0.0f}};
  for (const auto& c : cases) {
    test::TestEngine t;
    AudioListener::SetVolume(0.5f);
    auto* source = MakeSource("voice", Tone(1.0f));
    source->SetVolume(c.sourceVolume);
    source->SetIgnoreListenerVolume(c.ignoreListenerVolume);
    source->SetMute(c.mute);
    source->Play();
    AudioSettings::StartCapture();
    t.Step(3);
    auto mix = AudioSettings::StopCapture();
    ASSERT_TRUE(mix);
    // Samples counts per channel: 3 frames of 800 make 2400. Data interleaves the two channels, so
    // entries 100 and 101 are both sides of one moment.
    ASSERT_EQ(mix->Samples(), 2400);
    EXPECT_NEAR(mix->Data()[100], c.heard, 1e-6f);
    EXPECT_NEAR(mix->Data()[101], c.heard, 1e-6f);
    EXPECT_TRUE(source->IsPlaying());  // muted sources still play on
  }
}

TEST(AudioPlayback, OneShotsPlayBesideTheClipAndStopWithIt) {
  test::TestEngine t;
  auto* source = MakeSource("nearMiss", nullptr);
  source->PlayOneShot(Tone(0.25f, 0.2f), 0.5f);
  source->PlayOneShot(Tone(0.5f, 0.2f), 0.5f);
  AudioSettings::StartCapture();
  t.Step();
  auto mix = AudioSettings::StopCapture();
  EXPECT_NEAR(mix->Data()[0], 0.2f, 1e-6f);  // two at 0.1 each
  // 16 frames in all are about 0.27 s: the 0.25 s shot is over and the 0.5 s one alone keeps the
  // source playing.
  t.Step(15);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioPlayback, GeneratorsFillTheStreamAndAFailingOneStops) {
  test::TestEngine t;
  auto* source = MakeSource("extEngineSound", nullptr);
  int calls = 0;
  source->SetGenerator([&](std::span<float> samples, int channels, int rate) {
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, AudioSettings::OutputSampleRate());
    // The exception must not escape from Step. It is logged as an error and stops the source, so
    // the count stays at 3 even if frames are left to step.
    if (++calls == 3) throw std::runtime_error("valve stuck");
    std::fill(samples.begin(), samples.end(), 0.4f);
  });
  source->SetVolume(0.5f);
  source->Play();
  AudioSettings::StartCapture();
  t.Step();
  EXPECT_NEAR(AudioSettings::StopCapture()->Data()[0], 0.2f, 1e-6f);
  // Headless the generator runs while the mix is kept.
  AudioSettings::StartCapture();
  t.Step(3);
  AudioSettings::StopCapture();
  EXPECT_TRUE(t.HasLog("valve stuck", LogType::Error));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(calls, 3);
}

TEST(AudioClips, WavFilesRoundTripAndBadFilesAreRefused) {
  test::TestEngine t;
  std::vector<float> samples;
  // 2000 values over two channels make 1000 samples each. The peak of 0.8 stays below full scale,
  // so nothing is clipped on saving.
  for (int i = 0; i < 2000; ++i) samples.push_back(std::sin(static_cast<float>(i) * 0.01f) * 0.8f);
  auto clip = AudioClip::Create("wave", 2, 22050, samples);
  ASSERT_TRUE(clip);
  auto file = t.DataPath() / "wave.wav";
  ASSERT_TRUE(clip->SaveWav(file));
  auto loaded = AudioClip::Load(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name(), "wave");
  EXPECT_EQ(loaded->Channels(), 2);
  EXPECT_EQ(loaded->Frequency(), 22050);
  ASSERT_EQ(loaded->Samples(), 1000);
  EXPECT_NEAR(loaded->Length(), 1000.0f / 22050.0f, 1e-6f);
  // The stride is odd, so the checks alternate between the channels. The tolerance is two steps of
  // a 16-bit sample.
  for (std::size_t i = 0; i < samples.size(); i += 97) EXPECT_NEAR(loaded->Data()[i], samples[i], 2.0f / 32767.0f);

  std::ofstream(t.DataPath() / "broken.wav") << "RIFF....WAVEjunk";
  std::ofstream(t.DataPath() / "broken.ogg") << "OggS and nothing";
  EXPECT_FALSE(AudioClip::Load(t.DataPath() / "broken.wav"));
  EXPECT_FALSE(AudioClip::Load(t.DataPath() / "broken.ogg"));
  EXPECT_FALSE(AudioClip::Load(t.DataPath() / "missing.wav"));
  EXPECT_FALSE(AudioClip::LoadAsset("Sounds/none"));
  // Three values cannot be shared out evenly between two channels.
  EXPECT_FALSE(AudioClip::Create("odd", 2, 48000, {0.1f, 0.2f, 0.3f}));
  // One error for each of the five refusals above, and none from the save and load that worked.
  EXPECT_EQ(t.CountLogs(LogType::Error), 5);
}

TEST(AudioClips, ResampledClipsKeepTheirLength) {
  test::TestEngine t;
  // 11025 samples at 22050 last 30 frames. Played at the output rate without resampling they would
  // run out in the 14th frame.
  auto* source = MakeSource("hit", Tone(0.5f, 0.5f, 22050));
  source->Play();
  t.Step(29);
  EXPECT_TRUE(source->IsPlaying());
  t.Step();
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
