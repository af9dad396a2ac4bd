/*
 * Drives a MusicManager on a game object inside the test engine and checks which track it plays,
 * how loud, and when its audio source exists. A fixture helper fills the track list and steps one
 * frame; the tests then call Menu, Restart or MusicVolume and read the source back. Stored
 * preferences, the listener's volume and the music group's mute are global state that the manager
 * takes its values from, so tests that depend on them set them explicitly.
 */
#include "content/audio/MusicManager.h"

#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "content/audio/AudioControllerBase.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"

namespace content {
namespace {

using testing::ToneClip;

class MusicManagerTest : public ::testing::Test {
 protected:
  engine::test::TestEngine t;

  // Track names carry their list index, so a test can tell from the clip's name which entry is
  // playing. With zero clips the loop adds nothing and the manager starts on an empty list.
  MusicManager* Make(int clips) {
    auto* go = engine::GameObject::Create("Music");
    auto* manager = go->AddComponent<MusicManager>();
    for (int i = 0; i < clips; ++i) manager->music.push_back(ToneClip("Track " + std::to_string(i), 2.0f));
    t.Step(1);  // Start reads the stored volume
    return manager;
  }
};

TEST_F(MusicManagerTest, EachPlayMovesToTheNextTrack) {
  struct Case {
    int clips;
    std::vector<int> heard;  // menu start, then two ride starts
  };
  // The index moves on and wraps at the list's size: three clips give 1, 2, 0, two give 1, 0, 1,
  // and a single clip stays at 0.
  for (const Case& c : {Case{3, {1, 2, 0}}, Case{2, {1, 0, 1}}, Case{1, {0, 0, 0}}}) {
    MusicManager* music = Make(c.clips);
    music->Menu();
    std::vector<int> heard{music->CurrentClip()};
    music->Restart(0);
    heard.push_back(music->CurrentClip());
    music->Restart(3);
    heard.push_back(music->CurrentClip());
    EXPECT_EQ(heard, c.heard) << c.clips;
    // Asserted rather than expected, because the following lines dereference the source.
    ASSERT_TRUE(music->Source());
    EXPECT_EQ(music->Source()->Clip()->Name(), "Track " + std::to_string(c.heard.back()));
    EXPECT_TRUE(music->Source()->Loop());
    EXPECT_TRUE(music->Source()->IsPlaying());
  }
}

TEST_F(MusicManagerTest, TheMenuMusicIsNeverSilentNorLoud) {
  struct Case {
    float stored;  // < 0: never stored
    float source;
  };
  // The expected volume is the stored value times 0.3 with a floor of 0.1: 0.5 gives 0.15 and 1.0
  // gives 0.3, while a stored 0 is lifted to 0.1.
  for (Case c : {Case{-1.0f, 0.1f}, Case{0.0f, 0.1f}, Case{0.5f, 0.15f}, Case{1.0f, 0.3f}}) {
    if (c.stored >= 0.0f) {
      engine::PlayerPrefs::SetFloat("musicVolume", c.stored);
    } else {
      engine::PlayerPrefs::DeleteKey("musicVolume");
    }
    MusicManager* music = Make(2);
    music->Menu();
    EXPECT_FLOAT_EQ(music->Source()->Volume(), c.source) << c.stored;
    EXPECT_TRUE(music->Source()->IgnoreListenerPause());
  }
}

TEST_F(MusicManagerTest, EnteringTheMenuKeepsThePlayersSoundsOffChoice) {
  AudioControllerBase::Mute(true, true);  // the Sounds toggle, stored
  engine::AudioListener::SetVolume(0.6f);  // a ride's sound slider left it elsewhere
  MusicManager* music = Make(2);
  music->Menu();
  // Entering the menu replaces the leftover 0.6 by the stored choice: 0 while muted, 1 once
  // unmuted.
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);

  AudioControllerBase::Mute(false, true);
  engine::AudioListener::SetVolume(0.6f);
  music->Menu();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

TEST_F(MusicManagerTest, TheVolumeSliderStoresAndZeroStopsAndRemovesTheSource) {
  MusicManager* music = Make(3);
  music->Menu();  // track 1
  music->MusicVolume(0.5f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("musicVolume", 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.15f);

  music->MusicVolume(0.0f);
  EXPECT_EQ(music->Source(), nullptr);
  // The manager lets go of the source at once, but the component is looked up only after a frame
  // has passed.
  t.Step(1);
  EXPECT_EQ(music->gameObject()->GetComponent<engine::AudioSource>(), nullptr) << "the source is removed";

  music->MusicVolume(0.2f);  // plays again, from the next track
  ASSERT_TRUE(music->Source());
  EXPECT_EQ(music->CurrentClip(), 2);
  // 0.2 * 0.3 is 0.06, so the menu's floor of 0.1 does not apply to the slider.
  EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.2f * 0.3f);
  EXPECT_TRUE(music->Source()->IsPlaying());
}

TEST_F(MusicManagerTest, AnEmptyListPlaysNothingWithoutAnError) {
  MusicManager* music = Make(0);
  music->Menu();
  music->Restart(0);
  music->MusicVolume(0.7f);
  EXPECT_EQ(music->Source(), nullptr);
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

TEST_F(MusicManagerTest, MusicPlaysThroughAPauseAndFollowsTheMusicGroupsMute) {
  MusicManager* music = Make(2);
  music->MusicVolume(1.0f);
  music->IgnoreListenerPause(true);
  engine::AudioListener::SetPause(true);
  const int before = music->Source()->TimeSamples();
  t.StepSeconds(0.3);
  EXPECT_GT(music->Source()->TimeSamples(), before) << "the music goes on while the listener is paused";
  engine::AudioListener::SetPause(false);

  AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->Mute(true);
  EXPECT_TRUE(music->Source()->Mute());
  music->Restart(0);
  // Zero drops the old source and 0.5 creates another, so the mute seen next must come from the
  // group and not from the earlier source.
  music->MusicVolume(0.0f);
  music->MusicVolume(0.5f);  // a new source starts muted too
  EXPECT_TRUE(music->Source()->Mute());
  AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->Mute(false);
  EXPECT_FALSE(music->Source()->Mute());
}

}  // namespace
}  // namespace content
