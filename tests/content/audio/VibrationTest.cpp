/*
 * Checks when a vibration request reaches the device, what gets logged, and whether the on/off
 * choice is stored. A test stands in for the device by setting a haptics handler that records the
 * calls; without one, the vibrator counts as missing. The last test runs two engines one after the
 * other on copied data to imitate a restart.
 */
#include "content/audio/Vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/device/Haptics.h"
#include "engine/testing/TestEngine.h"

namespace content {
namespace {

TEST(VibrationTest, WithoutAVibratorTheFirstVibrationLogsOnceAndVibrationStaysOff) {
  engine::test::TestEngine t;
  EXPECT_TRUE(Vibration::IsEnabled()) << "allowed until the player says otherwise";
  // No handler is set, so this first request settles the state as unavailable and logs the single
  // warning; later requests stay quiet.
  Vibration::Vibrate(20);
  EXPECT_EQ(Vibration::valid_state(), Vibration::kUnavailable);
  EXPECT_EQ(t.CountLogs(engine::LogType::Warning), 1);
  Vibration::Vibrate(20);
  Vibration::SetEnabled(true, true);  // unavailable stays unavailable for the run
  Vibration::Vibrate(20);
  EXPECT_EQ(t.CountLogs(engine::LogType::Warning), 1);
  EXPECT_FALSE(Vibration::IsEnabled());
}

TEST(VibrationTest, VibratesThroughTheDevicesVibratorWhileAllowed) {
  engine::test::TestEngine t;
  std::vector<std::int64_t> buzzed;
  engine::Haptics::SetHandler([&](std::int64_t ms) { buzzed.push_back(ms); });
  Vibration::Vibrate(20);
  Vibration::Vibrate(300);
  EXPECT_EQ(buzzed, (std::vector<std::int64_t>{20, 300}));

  // A throwing listener is logged and the choice still applies.
  Vibration::OnVibroEnabled() += [](bool) { throw std::runtime_error("listener broke"); };
  // Without the second argument the choice holds for this run only, which the missing preference
  // key below confirms.
  Vibration::SetEnabled(false);
  Vibration::Vibrate(20);
  EXPECT_EQ(buzzed.size(), 2u);
  EXPECT_TRUE(t.HasLog("Vibration"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("vibroEnabled")) << "not saved";
  EXPECT_FALSE(Vibration::IsAllowPlatform(engine::RuntimePlatform::LinuxPlayer));
  EXPECT_TRUE(Vibration::IsAllowPlatform(engine::RuntimePlatform::Android));
}

TEST(VibrationTest, TurnedOffAndSavedItStaysOffAfterARestart) {
  std::filesystem::path data;
  {
    engine::test::TestEngine t;
    data = t.DataPath();
    Vibration::SetEnabled(false, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vibroEnabled", 1), 0);
    t.Step(2);  // the store saves in the next frame
    // Copied inside the block, while the first engine and its data folder still exist; the second
    // engine starts from the copy.
    std::filesystem::copy(data, data.string() + "-kept", std::filesystem::copy_options::recursive);
  }
  engine::test::TestEngine::Options options;
  options.dataPath = data.string() + "-kept";
  {
    engine::test::TestEngine t(options);
    int buzzed = 0;
    // With a handler present, a count of zero can only come from the restored choice and not from
    // a missing vibrator.
    engine::Haptics::SetHandler([&](std::int64_t) { ++buzzed; });
    EXPECT_FALSE(Vibration::IsEnabled());
    Vibration::Vibrate(20);
    EXPECT_EQ(buzzed, 0);
  }
  std::filesystem::remove_all(options.dataPath);
}

}  // namespace
}  // namespace content
