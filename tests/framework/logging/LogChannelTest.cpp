/*
 * Checks how channel log lines are tagged, filtered and switched, and how a caught exception
 * becomes a single message. A channel's information lines appear only while it is enabled, and
 * that answer comes from a forced override if there is one, otherwise from the project settings or
 * the build type. Warnings and errors are expected in every case tried here. The exception tests
 * build a CatchedException directly and then through a channel, where the channel tag joins the
 * prefix.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/testing/TestEngine.h"
#include "framework/logging/CatchedException.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "tests/framework/TestAssets.h"

namespace framework {
namespace {

using Channels = WYNDebugExtensions;

TEST(LogChannelTest, LinesCarryTheChannelTag) {
  engine::test::TestEngine t;
  // Only the information line needs its channel switched on. The warning and the error below go
  // through channels that were never enabled here.
  Channels::SetEnabled(WYNDebug::Localization, true);
  Channels::Log(WYNDebug::Localization, "texts loaded");
  Channels::Warning(WYNDebug::SceneLoader, "slow");
  Channels::Error(WYNDebug::ADS, "no fill");
  ASSERT_EQ(t.Logs().size(), 3u);
  EXPECT_EQ(t.Logs()[0].text, "WYN Localization ► texts loaded");
  EXPECT_EQ(t.Logs()[0].type, engine::LogType::Log);
  EXPECT_EQ(t.Logs()[1].text, "WYN SceneLoader ► slow");
  EXPECT_EQ(t.Logs()[1].type, engine::LogType::Warning);
  EXPECT_EQ(t.Logs()[2].text, "WYN ADS ► no fill");
  EXPECT_EQ(t.Logs()[2].type, engine::LogType::Error);
}

// No separator is put between the type name and the message, so Fade and "done" come out as
// "Fadedone".
TEST(LogChannelTest, LogWithATargetRunsTheTypeNameIntoTheMessage) {
  struct Fade {};
  engine::test::TestEngine t;
  Channels::SetEnabled(WYNDebug::Game, true);
  Channels::Log(WYNDebug::Game, Fade{}, "done");
  EXPECT_TRUE(t.HasLog("WYN Game ► Fadedone"));
}

TEST(LogChannelTest, ReleaseBuildKeepsInformationLinesQuietButNotWarnings) {
  engine::test::TestEngine t;
  test::UseAssets(t.DataPath() / "assets", {});
  struct Case {
    bool debugBuild;
    WYNDebug channel;
    bool shown;
  };
  for (const Case& c : {Case{false, WYNDebug::Localization, false}, Case{true, WYNDebug::Localization, true},
                        Case{true, WYNDebug::Audio, false}, Case{true, WYNDebug::Analytics, false}}) {
    engine::Application::SetDebugBuild(c.debugBuild);
    // Without clearing, the "info" line of the debug Localization case would still be found in the
    // Audio and Analytics cases, which expect none.
    t.ClearLogs();
    Channels::Log(c.channel, "info");
    Channels::Warning(c.channel, "warn");
    Channels::Error(c.channel, "err");
    EXPECT_EQ(t.HasLog("info"), c.shown) << static_cast<int>(c.channel) << " debug " << c.debugBuild;
    EXPECT_TRUE(t.HasLog("warn", engine::LogType::Warning));
    EXPECT_TRUE(t.HasLog("err", engine::LogType::Error));
  }
}

TEST(LogChannelTest, OverridesBeatTheSettingsUntilTheMenuToggleClearsThem) {
  engine::test::TestEngine t;
  test::UseAssets(t.DataPath() / "assets", {{"ProjectSettings", R"({"audio_controller_debug": true})"}});
  EXPECT_TRUE(Channels::IsEnabled(WYNDebug::Audio));
  Channels::SetEnabled(WYNDebug::Audio, false);
  EXPECT_FALSE(Channels::IsEnabled(WYNDebug::Audio));
  Channels::SetEnabled(WYNDebug::Audio, true);
  EXPECT_FALSE(Channels::DebugToggleIsOn());  // only the Audio entry is forced on
  Channels::SetDebugToggle(true);
  EXPECT_TRUE(Channels::DebugToggleIsOn());
  EXPECT_TRUE(Channels::IsEnabled(WYNDebug::Analytics));
  // Forcing Audio off just before the toggle is cleared makes the next check meaningful: Audio can
  // only read as on again if the override is gone and the settings value counts.
  Channels::SetEnabled(WYNDebug::Audio, false);
  Channels::SetDebugToggle(false);  // back to the defaults, not to forced off
  EXPECT_TRUE(Channels::IsEnabled(WYNDebug::Audio));
  EXPECT_FALSE(Channels::IsEnabled(WYNDebug::Analytics));
}

TEST(CatchedExceptionTest, NamesTheBoundaryAndTrimsTheStack) {
  auto error = std::make_exception_ptr(std::out_of_range("lane 7"));
  // Each stack line loses its location suffix, and a line of ^^^ closes the trimmed trace. The
  // message is built from the prefix, the unqualified type name and the text of the exception.
  CatchedException wrapped("Traffic", error,
                           "Spawn () (at <00000000000000000000000000000000>:0)\n"
                           "Update () (at <00000000000000000000000000000000>:0)\n");
  EXPECT_EQ(wrapped.Message(), "Traffic out_of_range - lane 7");
  EXPECT_STREQ(wrapped.what(), "Traffic out_of_range - lane 7");
  EXPECT_EQ(wrapped.StackTrace(), "Spawn ()\nUpdate ()\n^^^");
  // Equal exception pointers refer to the same exception object, so the original can still be
  // rethrown from the wrapper.
  EXPECT_EQ(wrapped.Inner(), error);
}

TEST(CatchedExceptionTest, ChannelExceptionIsPrefixedWithTheTag) {
  engine::test::TestEngine t;
  Channels::Exception(WYNDebug::AssetBundles, "manifest", std::make_exception_ptr(std::runtime_error("bad")));
  EXPECT_TRUE(t.HasLog("CatchedException: WYN AssetBundles ► manifest runtime_error - bad", engine::LogType::Exception));
}

}  // namespace
}  // namespace framework
