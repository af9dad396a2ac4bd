/*
 * Drives the audio module on a test engine, mostly with generated tones of known length, so that
 * stepping the engine's clock decides what has ended. Play turns names or clips into an
 * AudioHandler, Start turns that into a PlayingSound, and the sound's stream sits in one of the
 * module's groups, whose mute, volume and solo rule act on it. The fixture's tests begin with
 * localization ready. The store tests set PlayerPrefs or call the bridge first, because the module
 * takes up its stored state at its first use.
 */
#include "content/audio/AudioControllerBase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "content/audio/AudioSceneFlow.h"
#include "content/audio/AudioStream.h"
#include "content/localization/InitLocalization.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsInterop.h"
#include "framework/utils/AudioCoreBridge.h"

namespace content {
namespace {

using testing::ToneClip;

class AudioControllerTest : public ::testing::Test {
 protected:
  // The sounds are looked up in the player's language, ready as after the start-up.
  AudioControllerTest() { InitLocalization::Init(); }
  // A member, so it is built before the constructor body and Init runs on a live engine.
  engine::test::TestEngine t;

  // The pointer is dereferenced unchecked, so `index` must name an existing group.
  static AudioStreamContainer& Group(int index) { return *AudioControllerBase::GetGroup(index); }
};

// ---- Requests by name ----

TEST_F(AudioControllerTest, NamesAndPausesBecomeClipsAndIntervals) {
  // intervals[i] is the silence before clips[i], and one more entry at the end is a trailing
  // pause. In the third row Coin starts at once, Hit waits 0.5 s after it, and 1 s follows Hit:
  // three intervals for two clips.
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> clips;
    std::vector<float> intervals;
  };
  const Case cases[] = {
      {{"||1", "Coin"}, {"Coin"}, {1.0f}},                                  // a pause, then the clip
      {{"Coin", "||2"}, {"Coin"}, {0.0f, 2.0f}},                            // the clip, then a trailing pause
      {{"Coin", "||0.5", "Hit", "||1"}, {"Coin", "Hit"}, {0.0f, 0.5f, 1.0f}},
      {{"Coin", "||0.25", "||0.25", "Hit"}, {"Coin", "Hit"}, {0.0f, 0.5f}},  // pauses add up
      {{"Coin", "||abc", "Hit"}, {"Coin", "Hit"}, {0.0f, 0.0f}},            // not a number: nothing
      {{"Coin", "||0,5", "Hit"}, {"Coin", "Hit"}, {0.0f, 0.0f}},            // a decimal comma is no number
      {{"||0.25", "No Such Sound", "Hit"}, {"Hit"}, {0.25f}},               // a missing clip's pause carries on
  };
  for (const Case& c : cases) {
    AudioHandler handler = AudioControllerBase::Play(c.names);
    std::vector<std::string> names;
    for (const auto& clip : handler.audio_clips) names.push_back(clip->Name());
    EXPECT_EQ(names, c.clips) << c.names.front();
    EXPECT_EQ(handler.intervals, c.intervals) << c.names.front();
  }
}

// A number format with a decimal comma, as a German device has.
struct CommaDecimal : std::numpunct<char> {
  // Only the decimal point differs from the classic format. The std::locale that takes the facet
  // owns it and deletes it.
  char do_decimal_point() const override { return ','; }
};

TEST_F(AudioControllerTest, PausesReadTheSameUnderADecimalCommaLocale) {
  // Both the C++ streams' and, where the system has one, the C library's number
  // format read "0.5" as nothing or 5 under a decimal comma; the pauses must not care.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // setlocale answers null and changes nothing when the system lacks the German locale; the test
  // then covers the C++ side alone, as the failure message tells.
  const bool cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  AudioHandler handler = AudioControllerBase::Play({"Coin", "||0.5", "Hit", "||1"});
  // Both number formats are process-wide, so they are put back before the check and cannot reach
  // later tests.
  std::locale::global(previous);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(handler.intervals, (std::vector<float>{0.0f, 0.5f, 1.0f})) << (cLocale ? "de_DE" : "comma facet only");
}

TEST_F(AudioControllerTest, NothingFoundGivesAnEmptyRequestWhoseCallbacksRunNextFrame) {
  AudioHandler handler = AudioControllerBase::Play({"Nope One", "Nope Two"});
  EXPECT_TRUE(handler.audio_clips.empty());
  EXPECT_TRUE(t.HasLog("No sound was found for a queue! Sound Names: Nope One, Nope Two", engine::LogType::Error));

  int completed = 0, stopped = 0;
  handler.complete_action = [&] { ++completed; };
  handler.stop_action = [&] { ++stopped; };
  // With no clip to play, Start answers the empty handle and puts both callbacks off. The counters
  // are still zero right after the call and one each after two frames, so code waiting for the end
  // of a missing sound goes on.
  EXPECT_EQ(handler.Start(), PlayingSound::Empty());
  EXPECT_EQ(completed + stopped, 0);
  t.Step(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(stopped, 1);

  // One name is always a clip name, even one that looks like a pause.
  EXPECT_TRUE(AudioControllerBase::Play(std::string("||1")).audio_clips.empty());
  EXPECT_TRUE(AudioControllerBase::Play(std::vector<std::string>{}).audio_clips.empty());
  EXPECT_TRUE(t.HasLog("ArgumentNull - Audio clip names can not be empty!", engine::LogType::Error));
}

// ---- Scene loads ----

TEST_F(AudioControllerTest, PlayIsRefusedWhileTheScreenIsObscuredUntilTheLoadPassesHalf) {
  bool loading = true;
  AudioSceneFlow::SetLoadingLevelQuery([&] { return loading; });
  // Five seconds outlast all the time stepped in this test, so a sound that is silent was stopped
  // or refused, not finished.
  auto clip = ToneClip("Beep", 5.0f);
  PlayingSound fx = AudioControllerBase::Play(clip).Start();
  PlayingSound music = AudioControllerBase::Play(ToneClip("Tune", 5.0f)).Group(AudioGroupSettings::MUSIC).Start();
  ASSERT_TRUE(fx.IsPlaying());

  AudioControllerBase::ScreenObscured();
  EXPECT_FALSE(fx.IsPlaying()) << "sounds that are not music stop when the screen darkens";
  EXPECT_TRUE(music.IsPlaying()) << "music-like groups play on";

  struct Case {
    float progress;
    bool plays;
  };
  // The bound is strict: 0.5 is still refused and 0.51 plays. Stop is called on the refused
  // handles as well, where there is no sound to stop.
  for (Case c : {Case{0.1f, false}, Case{0.5f, false}, Case{0.51f, true}, Case{0.9f, true}}) {
    AudioControllerBase::LoadProgress(c.progress);
    PlayingSound s = AudioControllerBase::Play(clip).Start();
    EXPECT_EQ(s.IsPlaying(), c.plays) << c.progress;
    s.Stop();
  }

  // Refused: the stop callback comes a second later; the end callback never.
  AudioControllerBase::ScreenObscured();
  int stopped = 0, completed = 0;
  AudioHandler refused = AudioControllerBase::Play(clip);
  refused.stop_action = [&] { ++stopped; };
  refused.complete_action = [&] { ++completed; };
  EXPECT_EQ(refused.Start(), PlayingSound::Empty());
  t.StepSeconds(0.9);
  EXPECT_EQ(stopped, 0);
  t.StepSeconds(0.2);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(completed, 0);

  // Once nothing loads any more, play is possible again.
  loading = false;
  // No LoadProgress followed the last ScreenObscured, so the query's answer alone lifts the
  // refusal.
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
  EXPECT_TRUE(AudioControllerBase::Play(clip).Start().IsPlaying());
}

// ---- Groups ----

TEST_F(AudioControllerTest, ARequestWithoutDuplicatesReusesTheSoundAndTakesItsVolume) {
  auto clip = ToneClip("Beep", 3.0f);
  PlayingSound first = AudioControllerBase::Play(clip).Start();
  const auto sources = Group(AudioGroupSettings::FX).elements.size();

  AudioHandler again = AudioControllerBase::Play(clip);
  again.duplicates_allowed = false;
  again.volume = 0.5f;
  PlayingSound second = again.Start();
  EXPECT_EQ(second, first);
  EXPECT_EQ(Group(AudioGroupSettings::FX).elements.size(), sources);
  // The stream keeps the request's own 0.5, while the source gets the product with the group's
  // 0.8, which is 0.4.
  EXPECT_FLOAT_EQ(first.Stream()->volume_self, 0.5f);
  EXPECT_FLOAT_EQ(first.Stream()->src->Volume(), 0.5f * 0.8f);  // the FX group's multiplier

  // Allowed duplicates take a second source.
  PlayingSound third = AudioControllerBase::Play(clip).Start();
  EXPECT_FALSE(third == first);
  EXPECT_EQ(Group(AudioGroupSettings::FX).elements.size(), sources + 1);
}

TEST_F(AudioControllerTest, ASoloGroupStopsItsOtherSoundsUnlessTheyWaitForTheirEnd) {
  auto& music = Group(AudioGroupSettings::MUSIC);
  ASSERT_TRUE(music.solo_playing);
  // -1 tells a hook that never ran from one that reported zero stopped sounds.
  int told = -1;
  music.OnStopSound = [&](const std::string&, int& count) { told = count; };

  PlayingSound a = AudioControllerBase::Play(ToneClip("A", 5.0f)).Group(AudioGroupSettings::MUSIC).Start();
  PlayingSound b = AudioControllerBase::Play(ToneClip("B", 5.0f)).Group(AudioGroupSettings::MUSIC).Start();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_EQ(told, 1);

  // An end listener protects B: a stop would mean the listener is never called. C therefore plays
  // beside it, and the hook reports 0 because A was already gone.
  b.OnComplete([] {});
  PlayingSound c = AudioControllerBase::Play(ToneClip("C", 5.0f)).Group(AudioGroupSettings::MUSIC).Start();
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_TRUE(c.IsPlaying());
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(t.HasLog("[MUSIC] Sound B cannot be stopped due to SOLO playback, as it has listeners for OnComplete.",
                       engine::LogType::Error));
}

TEST_F(AudioControllerTest, GroupMuteLeavesAStreamMutedByItselfMuted) {
  PlayingSound own = AudioControllerBase::Play(ToneClip("Own", 5.0f)).Start();
  PlayingSound other = AudioControllerBase::Play(ToneClip("Other", 5.0f)).Start();
  // Both are set by hand: mute_self is what the group's unmute has to respect, and the source's
  // flag is what silences the sound.
  own.Stream()->mute_self = true;
  own.Stream()->src->SetMute(true);

  bool raised = false;
  Group(AudioGroupSettings::FX).groupMuted += [&](bool muted) { raised = muted; };
  Group(AudioGroupSettings::FX).Mute(true);
  EXPECT_TRUE(raised);
  EXPECT_TRUE(other.Stream()->src->Mute());
  Group(AudioGroupSettings::FX).Mute(false);
  EXPECT_FALSE(other.Stream()->src->Mute());
  EXPECT_TRUE(own.Stream()->src->Mute());

  // A new sound in a muted group starts muted.
  Group(AudioGroupSettings::FX).Mute(true);
  EXPECT_TRUE(AudioControllerBase::Play(ToneClip("New", 1.0f)).Start().Stream()->src->Mute());
}

TEST_F(AudioControllerTest, ASoundOnACallersSourceFollowsTheGroupAndLeavesItWhenItStops) {
  auto* go = engine::GameObject::Create("Horn");
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(ToneClip("Honk", 1.0f));
  source->SetLoop(true);
  auto& fx = Group(AudioGroupSettings::FX);
  // The caller's source counts as one element of the group while it sounds, so the size shows it
  // join and leave.
  const auto before = fx.elements.size();

  PlayingSound honk = AudioControllerBase::PlayOnSource(source);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(fx.elements.size(), before + 1);
  fx.Mute(true);
  EXPECT_TRUE(source->Mute());
  fx.Mute(false);

  AudioControllerBase::PlayOnSource(source);  // again: the first one stops, no second stream
  EXPECT_FALSE(honk.IsPlaying());
  EXPECT_EQ(fx.elements.size(), before + 1);
  AudioControllerBase::StopOnSource(source);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(fx.elements.size(), before);
}

// ---- Streams ----

TEST_F(AudioControllerTest, ASequenceRepeatsItsCountAndANegativeCountPlaysForEver) {
  // Counts 0 and 1 both mean one pass; 3 means three, so 3 x 0.5 = 1.5 s.
  struct Case {
    int repeats;
    double endsAfter;  // seconds; 0: still playing after 3 s
  };
  // Two clips of 0.2 s with a 0.1 s pause between them: about 0.5 s a pass.
  for (Case c : {Case{0, 0.5}, Case{1, 0.5}, Case{3, 1.5}, Case{-1, 0.0}}) {
    AudioHandler handler({ToneClip("One", 0.2f), ToneClip("Two", 0.2f)});
    handler.intervals = {0.0f, 0.1f};
    handler.repeats = c.repeats;
    bool completed = false;
    handler.complete_action = [&] { completed = true; };
    PlayingSound s = handler.Start();
    ASSERT_TRUE(s.IsSequence());
    if (c.endsAfter == 0.0) {
      t.StepSeconds(3.0);
      EXPECT_TRUE(s.IsPlaying()) << c.repeats;
      EXPECT_EQ(s.Loops(), -1);
      s.Stop();
      EXPECT_FALSE(completed);
      continue;
    }
    // The end is bracketed by 0.15 s on each side: for three passes the sound must still play at
    // 1.35 s and be over at 1.65 s.
    t.StepSeconds(c.endsAfter - 0.15);
    EXPECT_TRUE(s.IsPlaying()) << c.repeats;
    t.StepSeconds(0.3);
    EXPECT_FALSE(s.IsPlaying()) << c.repeats;
    EXPECT_TRUE(completed) << c.repeats;
  }
}

TEST_F(AudioControllerTest, ATrailingPauseDelaysTheEndListeners) {
  AudioHandler handler = AudioControllerBase::Play({"Coin", "||1"});
  ASSERT_EQ(handler.audio_clips.size(), 1u);
  // Coin is looked up by name, not generated, so its length is read from the clip. At length + 0.8
  // s the 1 s pause is still running; at length + 1.2 s it is over.
  const float coin = handler.audio_clips.front()->Length();
  bool completed = false;
  handler.complete_action = [&] { completed = true; };
  handler.Start();
  t.StepSeconds(coin + 0.8);
  EXPECT_FALSE(completed);
  t.StepSeconds(0.4);
  EXPECT_TRUE(completed);
}

TEST_F(AudioControllerTest, AStopFadeNeverOutlastsTheClip) {
  PlayingSound s = AudioControllerBase::Play(ToneClip("Short", 0.7f)).Start();
  t.StepSeconds(0.2);  // 0.5 s left
  // The 2 s asked are cut to the 0.5 s left. After 0.25 s the fade is about halfway, hence the
  // bounds 0.3 and 0.7 around half volume; after 0.6 s the sound is gone.
  s.Stream()->Stop(2.0f);
  t.StepSeconds(0.25);
  ASSERT_TRUE(s.IsPlaying());
  EXPECT_LT(s.Stream()->volume_self, 0.7f) << "fading";
  EXPECT_GT(s.Stream()->volume_self, 0.3f);
  t.StepSeconds(0.35);
  EXPECT_FALSE(s.IsPlaying()) << "the fade took the time left, not 2 s";

  // A looping clip fades over the whole time asked.
  AudioHandler looping(std::vector<std::shared_ptr<engine::AudioClip>>{ToneClip("Loop", 0.3f)});
  looping.loop = true;
  PlayingSound l = looping.Start();
  // A loop has no end to cut the fade short: at 0.7 s the 0.3 s clip has run through twice and
  // still sounds, and at 1.1 s the full second has passed.
  l.Stream()->Stop(1.0f);
  t.StepSeconds(0.7);
  EXPECT_TRUE(l.IsPlaying());
  t.StepSeconds(0.4);
  EXPECT_FALSE(l.IsPlaying());
}

TEST_F(AudioControllerTest, AnEndedSoundRunsItsStopListenersThenItsEndListeners) {
  std::vector<std::string> order;
  PlayingSound s = AudioControllerBase::Play(ToneClip("Blip", 0.2f)).Start();
  s.OnStop([&] { order.push_back("stop"); }).OnComplete([&] { order.push_back("complete"); });
  t.StepSeconds(0.4);
  EXPECT_EQ(order, (std::vector<std::string>{"stop", "complete"}));
  EXPECT_FALSE(s.HasStream()) << "the handle forgets its stream";

  // Stopped by hand: only the stop listeners, once.
  order.clear();
  PlayingSound cut = AudioControllerBase::Play(ToneClip("Blip", 1.0f)).Start();
  cut.OnStop([&] { order.push_back("stop"); }).OnComplete([&] { order.push_back("complete"); });
  // The second Stop must change nothing. Stepping 1.2 s goes past the clip's natural end at 1 s,
  // so a late end listener would show in `order`.
  cut.Stop();
  cut.Stop();
  t.StepSeconds(1.2);
  EXPECT_EQ(order, (std::vector<std::string>{"stop"}));

  // A throwing end listener is logged and contained.
  PlayingSound bad = AudioControllerBase::Play(ToneClip("Blip", 0.1f)).Start();
  // An exception that escaped the engine's step would fail the test by itself, so reaching the log
  // check already shows that it was caught.
  bad.OnComplete([] { throw std::runtime_error("listener broke"); });
  t.StepSeconds(0.3);
  EXPECT_TRUE(t.HasLog("Audio On Complete"));
}

TEST_F(AudioControllerTest, RepetitionsCannotBeAddedToAStartedSingleClip) {
  PlayingSound s = AudioControllerBase::Play(ToneClip("Once", 0.3f)).Start();
  // A started single clip keeps its one pass of 0.3 s. Had the three repetitions been taken, it
  // would still play at 0.5 s.
  s.Loops(3);
  EXPECT_TRUE(t.HasLog("Set repetitions not supported for started single play.", engine::LogType::Error));
  t.StepSeconds(0.5);
  EXPECT_FALSE(s.IsPlaying());

  // Changing a request's group after its start is refused.
  AudioHandler handler = AudioControllerBase::Play(ToneClip("Long", 2.0f));
  handler.Start();
  handler.Group(AudioGroupSettings::VOICE);
  EXPECT_EQ(handler.stream_group_id, AudioGroupSettings::FX);
  EXPECT_TRUE(t.HasLog("Can't be changed Group after start", engine::LogType::Error));
}

TEST_F(AudioControllerTest, AMissingGroupAnswersEmptyAndRunsNoCallback) {
  AudioHandler handler = AudioControllerBase::Play(ToneClip("Beep", 1.0f));
  handler.stream_group_id = 7;
  int stopped = 0;
  handler.stop_action = [&] { ++stopped; };
  EXPECT_EQ(handler.Start(), PlayingSound::Empty());
  // Longer than the one-second delay of a play refused during a load, so a callback delayed in
  // that way would be seen too.
  t.StepSeconds(1.5);
  EXPECT_EQ(stopped, 0);
  EXPECT_TRUE(t.HasLog("Audio Groups are not initialized!"));
}

// ---- Stored state ----

TEST(AudioControllerStoreTest, TheModuleReadsItsStoredKeysWhenItStarts) {
  engine::test::TestEngine t;
  // The keys must be stored before the first AudioControllerBase call, here GroupCount, because
  // that call starts the module and reads them. Each group's keys end in its name.
  engine::PlayerPrefs::SetFloat("WYNMainVolume", 0.0f);
  engine::PlayerPrefs::SetInt("wyngroupmutedVOICE", 1);
  engine::PlayerPrefs::SetFloat("wyngroupvolumeFX", 0.5f);

  EXPECT_EQ(AudioControllerBase::GroupCount(), 3);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  // No separate mute key is stored for the whole: a master volume of 0 counts as muted, and the
  // ads layer is told the same.
  EXPECT_TRUE(AudioControllerBase::IsMuted());
  EXPECT_TRUE(framework::AdsInterop::muteSounds());
  EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::VOICE)->IsMuted());
  EXPECT_FALSE(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->IsMuted());
  // The stored 0.5 multiplies the group's own 0.8, giving 0.4; it does not replace it.
  EXPECT_FLOAT_EQ(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->VolumeMultiplierForStreams(), 0.5f * 0.8f);
  EXPECT_EQ(AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->src_parent->Name(), "[MUSIC] AudioSources");
}

TEST(AudioControllerStoreTest, SavingWritesTheMasterVolumeAndTheGroupsMutedKey) {
  engine::test::TestEngine t;
  bool adMute = false;
  framework::AdsInterop::OnMuteSoundsChanged() += [&](bool m) { adMute = m; };

  AudioControllerBase::SetVolume(0.4f);  // not saved
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("WYNMainVolume"));
  AudioControllerBase::Mute(true, true);
  // The fallback differs from the expected value here and below, so a missing key fails the check.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("WYNMainVolume", 1.0f), 0.0f);
  EXPECT_TRUE(adMute);
  // Unmuting stores the full volume 1, not the 0.4 set before the mute.
  AudioControllerBase::Mute(false, true);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("WYNMainVolume", 0.0f), 1.0f);
  EXPECT_FALSE(adMute);

  AudioControllerBase::GetGroup(AudioGroupSettings::FX)->Mute(true);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("wyngroupmutedFX"));
  // The second argument asks for storage; without it the mute lasts for the run only.
  AudioControllerBase::GetGroup(AudioGroupSettings::FX)->Mute(true, true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("wyngroupmutedFX", 0), 1);

  // The hidden menu's "Enable Music" mutes the music group for this run only.
  EXPECT_TRUE(AudioControllerBase::MusicEnabled());
  AudioControllerBase::SetMusicEnabled(false);
  EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->IsMuted());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("wyngroupmutedMUSIC"));

  // The same switch as a hidden-menu row.
  AudioControllerBase::SetMusicEnabled(true);
  auto* menu = engine::RectTransform::Create("Menu");
  AudioControllerBase::AddMuteMusicToHiddenMenu(menu);
  auto* toggle = menu->gameObject()->GetComponentInChildren<engine::Toggle>();
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Enable Music");
  EXPECT_TRUE(toggle->IsOn());
  // On means music is heard, so switching the row off mutes the group.
  toggle->SetIsOn(false);
  EXPECT_FALSE(AudioControllerBase::MusicEnabled());
}

TEST(AudioControllerStoreTest, TheDiagnosticsTimeScaleReachesEveryGroupThroughTheBridge) {
  engine::test::TestEngine t;
  // Not remembered for later: GroupCount then starts the module, and its first group still ignores
  // the time scale until the call is made again.
  framework::AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);  // before the module starts: nothing
  ASSERT_EQ(AudioControllerBase::GroupCount(), 3);
  EXPECT_FALSE(AudioControllerBase::GetGroup(0)->HandleTimeScale());
  framework::AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(AudioControllerBase::GetGroup(i)->HandleTimeScale());

  // A sound then follows the time scale with its pitch.
  engine::Time::SetTimeScale(0.5f);
  PlayingSound s = AudioControllerBase::Play(ToneClip("Beep", 2.0f)).Start();
  t.Step(2);
  EXPECT_FLOAT_EQ(s.Stream()->src->Pitch(), 0.5f);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace content
