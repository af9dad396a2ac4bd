/*
 * Checks the device-facing services: screen, system information, quality levels, clipboard,
 * vibration, measurement units and frame rate. They are static interfaces whose state starts
 * afresh with each TestEngine, so the tests set values and use nested blocks to end one engine
 * before the next begins. Two things reach beyond an engine's life: the device id stored in the
 * data folder, and the locale variables of the process, which the region test saves and restores.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Haptics.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/RegionInfo.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// The first engine must be destroyed before the second is built, which is why it sits in its own
// block. The second then shows that size, autorotation and orientation have returned to their
// defaults.
TEST(Screen, FakesADeviceAndStartsFreshWithEachEngine) {
  {
    test::TestEngine t;
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::SystemSetting);

    // A notched phone held in portrait.
    Screen::SetSize(1080, 2400);
    Screen::SetDpi(420.0f);
    Screen::SetSafeArea(Rect(0, 0, 1080, 2310));
    // Orientation has not been set yet, so Portrait follows from the height exceeding the width.
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea().YMax(), 2310.0f);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    Screen::SetDeviceOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::PortraitUpsideDown);
    // An orientation requested by the application takes over from the one reported for the device.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeRight);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::SleepTimeout(), -1);
  }
  test::TestEngine t;
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_TRUE(Screen::AutorotateToPortrait());
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(SystemInfo, ReadsTheMachineAndTakesFakes) {
  test::TestEngine t;
  // These come from the real machine, so only loose bounds can be checked until the fakes below
  // replace them.
  EXPECT_GE(SystemInfo::ProcessorCount(), 1);
  EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
  EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
  EXPECT_FALSE(SystemInfo::DeviceModel().empty());
  SystemInfo::SetProcessorCount(8);
  SystemInfo::SetSystemMemorySize(3741);
  SystemInfo::SetDeviceModel("Pixel 6a");
  SystemInfo::SetOperatingSystem("Android OS 14 / API-34");
  EXPECT_EQ(SystemInfo::ProcessorCount(), 8);
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 3741);
  EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 6a");
  EXPECT_EQ(SystemInfo::OperatingSystem(), "Android OS 14 / API-34");
}

TEST(SystemInfo, TheDeviceIdIsRandomOnceAndKeptInTheDataFolder) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("laneshift-device-id-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id could already hold a device id and spoil
  // the first read.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string first;
  {
    test::TestEngine::Options options;
    options.dataPath = folder;
    test::TestEngine t(options);
    first = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // The id consists of lowercase hexadecimal digits only.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  {
    test::TestEngine::Options options;
    options.dataPath = folder;
    test::TestEngine t(options);
    // A new engine on the same folder returns the same id, so it was kept on disk and not just in
    // memory.
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), first);
  }
  {
    // Without the shared data path this engine finds no stored id and makes its own.
    test::TestEngine other;
    EXPECT_NE(SystemInfo::DeviceUniqueIdentifier(), first);
  }
  // The temporary stream closes at the end of this statement, so the bad content is on disk before
  // the next engine reads it.
  std::ofstream(folder / "device_id") << "not an id";
  {
    test::TestEngine::Options options;
    options.dataPath = folder;
    test::TestEngine t(options);
    // Malformed content is replaced by a fresh id and reported as a warning, not returned to the
    // caller.
    auto renewed = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, first);
    EXPECT_TRUE(t.HasLog("malformed", LogType::Warning));
  }
  std::filesystem::remove_all(folder);
}

TEST(QualitySettings, LevelsAreClampedIntoTheNames) {
  test::TestEngine t;
  EXPECT_EQ(QualitySettings::Count(), 3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // With three levels the valid range is 0 to 2, so 7 becomes 2 and -1 below becomes 0.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(-1, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetNames({"Fast", "Fancy", "Fantastic", "Ultra"});
  QualitySettings::SetQualityLevel(3);
  EXPECT_EQ(QualitySettings::Names()[QualitySettings::GetQualityLevel()], "Ultra");
  // Shrinking the list pulls the current level, 3, down to 0 so that it still indexes a name.
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // An empty list is refused with an error and the previous single name stays, which keeps the
  // count at 1.
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::Count(), 1);
  EXPECT_TRUE(t.HasLog("at least one quality level", LogType::Error));
}

// Text survives within one engine's life and is empty again in the next.
TEST(Clipboard, HeadlessKeepsTheTextForTheRun) {
  {
    test::TestEngine t;
    EXPECT_EQ(Clipboard::Text(), "");
    Clipboard::SetText("-- NullReference in Car.Update");
    EXPECT_EQ(Clipboard::Text(), "-- NullReference in Car.Update");
  }
  test::TestEngine t;
  EXPECT_EQ(Clipboard::Text(), "");
}

TEST(Haptics, VibrationGoesToThePlatformHandler) {
  test::TestEngine t;
  Haptics::Vibrate(20);  // no handler, no controller: nothing happens
  std::vector<std::int64_t> asked;
  // The handler holds a reference to asked, so it must not be called after that vector is gone; it
  // is replaced below.
  Haptics::SetHandler([&](std::int64_t ms) { asked.push_back(ms); });
  Haptics::Vibrate(20);
  Haptics::Vibrate(400);
  EXPECT_EQ(asked, (std::vector<std::int64_t>{20, 400}));
  // An exception from the handler ends up in the log and does not reach the caller of Vibrate.
  Haptics::SetHandler([](std::int64_t) { throw std::runtime_error("no vibrator"); });
  Haptics::Vibrate(20);
  EXPECT_TRUE(t.HasLog("no vibrator", LogType::Error));
}

TEST(RegionInfo, MeasuresFromTheLocalesRegionAndTakesFakes) {
  struct Case {
    const char* lcAll;
    const char* lang;
    bool metric;
  };
  // The US and MM regions are not metric. The my_MM row can only get its false from LANG, so an
  // empty LC_ALL falls through. A language without a region, or no locale at all, counts as
  // metric.
  const Case cases[] = {
      {"en_US.UTF-8", "", false}, {"de_DE.UTF-8", "", true}, {"", "my_MM", false},
      {"C", "en_GB.UTF-8", true}, {"", "fr", true},          {"", "", true},
  };
  const char* savedAll = std::getenv("LC_ALL");
  const char* savedMeasurement = std::getenv("LC_MEASUREMENT");
  const char* savedLang = std::getenv("LANG");
  // Copies are taken before the variables change, since setenv and unsetenv may invalidate the
  // pointers.
  const std::string all = savedAll ? savedAll : "", measurement = savedMeasurement ? savedMeasurement : "",
                    lang = savedLang ? savedLang : "";
  // Removed so that a value from the host cannot sway the cases.
  unsetenv("LC_MEASUREMENT");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lcAll << " / " << c.lang);
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LANG", c.lang, 1);
    // Built after the variables are set, and anew for each case so that the previous override is
    // dropped: the "fr" row leaves false behind, yet the last row expects true.
    test::TestEngine t;
    EXPECT_EQ(RegionInfo::IsMetric(), c.metric);
    RegionInfo::SetIsMetric(!c.metric);
    EXPECT_EQ(RegionInfo::IsMetric(), !c.metric);
  }
  // The flag separates a variable that was unset from one that was set but empty.
  auto restore = [](const char* name, bool had, const std::string& value) {
    if (had) {
      setenv(name, value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  restore("LC_ALL", savedAll != nullptr, all);
  restore("LC_MEASUREMENT", savedMeasurement != nullptr, measurement);
  restore("LANG", savedLang != nullptr, lang);
}

TEST(Application, TargetFrameRateStartsAtThePlatformDefault) {
  test::TestEngine t;
  // -1 stands for the platform default until a rate is set.
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
}

}  // namespace
}  // namespace engine
