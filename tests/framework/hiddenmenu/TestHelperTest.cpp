/*
 * Checks the test overlay, which shows frame rate and scene information, sets the time scale and
 * collects logged errors. The fixture adds it to a headless engine. Some tests then set its fields
 * and call its methods directly, while others step frames so that it picks up time, log entries
 * and the pointer by itself. Screen sizes matter throughout: the expected rectangles and line
 * widths are worked out from 1920 x 1080 unless a test changes that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "framework/ads/AdsInterop.h"
#include "framework/hiddenmenu/TestHelper.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utils/AudioCoreBridge.h"

namespace framework {
namespace {

// The overlay is added in the constructor's body, when the engine already exists. The fixture
// keeps only a plain pointer and doesn't delete the component.
class TestHelperTest : public ::testing::Test {
 protected:
  TestHelperTest() { helper = ServiceContainer::AddComponent<TestHelper>(); }
  engine::test::TestEngine t;
  TestHelper* helper = nullptr;
};

TEST_F(TestHelperTest, TheFrameRateIsRedBelowFifteenAndOrangeBelowFifty) {
  struct Case {
    int fps;
    const char* open;
    bool closed;
  };
  // The cases lie on both sides of each limit: 14 and 15, then 49 and 50. From 50 on there is no
  // colour tag, so there must be no closing tag either.
  for (const Case& c : {Case{14, "<color=red> FPS: 14", true}, Case{15, "<color=orange> FPS: 15", true},
                        Case{49, "<color=orange> FPS: 49", true}, Case{50, "\nTime: 00:00 FPS: 50", false}}) {
    // The refresh prints the stored rate, so a test can choose it without running frames at that
    // speed.
    helper->lastFPS = c.fps;
    helper->RefreshInformation();
    const std::string& info = helper->totalSystemInfo;
    SCOPED_TRACE(info);
    EXPECT_EQ(info.find("Scene: <b>TestScene</b> : 0 sec\nInter count 0\nTime: 00:00"), 0u);
    EXPECT_NE(info.find(c.open), std::string::npos);
    EXPECT_EQ(info.ends_with("</color>"), c.closed);
  }
}

TEST_F(TestHelperTest, TheFrameRateComesFromTheLastFrameAndAFrameWithoutTimeKeepsTheLastRate) {
  EXPECT_EQ(TestHelper::FramesPerSecond(0.0625f, 0), 16);
  // 1 / 0.07 is about 14.29, and the fraction is dropped.
  EXPECT_EQ(TestHelper::FramesPerSecond(0.07f, 0), 14);
  EXPECT_EQ(TestHelper::FramesPerSecond(1.0f / 60.0f, 0), 59);  // 59.999996: the whole part
  // None of these yields a usable rate: dividing by zero or by the smallest float gives infinity,
  // and NaN stays NaN. Neither can be converted to an int, so the previous rate, 42, is returned.
  for (float bad : {0.0f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()}) {
    EXPECT_EQ(TestHelper::FramesPerSecond(bad, 42), 42) << bad;
  }
  // Refreshed once per real second of the headless 60 Hz frames.
  t.Step(2);
  EXPECT_EQ(helper->lastFPS, 59);
  EXPECT_TRUE(helper->totalSystemInfo.ends_with("\nTime: 00:00 FPS: 59")) << helper->totalSystemInfo;
}

TEST_F(TestHelperTest, TheSliderSetsTheTimeScaleInHalfStepsAndHandsItToTheAudioOnce) {
  int handovers = 0;
  // Counts only the calls that pass true.
  AudioCoreBridge::SetHandler([&](bool on) { handovers += on ? 1 : 0; });
  // The slider's whole part is halved and limited to 3: 3.7 becomes 3 and then 1.5, 0.9 becomes 0,
  // and 9 ends at 3 instead of 4.5.
  for (auto [slider, scale] : {std::pair{6.0f, 3.0f}, std::pair{0.9f, 0.0f}, std::pair{1.0f, 0.5f},
                               std::pair{3.7f, 1.5f}, std::pair{2.0f, 1.0f}, std::pair{9.0f, 3.0f}}) {
    helper->SetTimeScaleFromSlider(slider);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale) << slider;
  }
  EXPECT_EQ(handovers, 1);
  // The handler refers to a local variable, so it must be taken out before the test returns. The
  // time scale is global and is put back to normal too.
  AudioCoreBridge::SetHandler({});
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(TestHelperTest, ErrorsAreCapturedWithAtMostThreeStackLinesAndWarningsAreNot) {
  std::string stack;
  // The second frame is followed by an empty line. The expected text still has three frames, so
  // empty lines are skipped and don't use up the limit.
  for (int i = 1; i <= 10; ++i) stack += "frame " + std::to_string(i) + (i == 2 ? "\n\n" : "\n");
  engine::Debug::Write(engine::LogType::Error, "the road is gone", stack);
  engine::Debug::LogWarning("a warning");
  engine::Debug::Log("a message");
  t.Step();
  EXPECT_EQ(helper->errorsCount, 1);
  EXPECT_EQ(helper->errorsList, "-- the road is gone\n > frame 1\n > frame 2\n > frame 3\n\n");
  EXPECT_EQ(helper->additionalLine, 0);

  // A line longer than the log's width counts its extra screen lines (110 a line in landscape).
  engine::Debug::Write(engine::LogType::Exception, std::string(230, 'x'), "");
  // Assertions count as errors too. This one fits on one line and adds nothing to the extra lines.
  engine::Debug::LogAssertion("assertion");
  t.Step();
  EXPECT_EQ(helper->errorsCount, 3);
  EXPECT_EQ(helper->additionalLine, 2);  // (3 + 230) / 110
}

TEST_F(TestHelperTest, TheErrorLogScrollsToItsEndAndBlocksTheInterfaceUntilItCloses) {
  auto* events = engine::EventSystem::EnsureExists();
  // With no stack, each error takes two line breaks, its own and that of the empty line after it.
  for (int i = 0; i < 40; ++i) engine::Debug::Write(engine::LogType::Error, "error " + std::to_string(i), "");
  t.Step();
  helper->OpenErrorsLog();
  EXPECT_TRUE(helper->openErrorsLog);
  EXPECT_FALSE(events->Enabled());
  EXPECT_EQ(helper->errorContent, helper->errorsList);
  // 80 line breaks (each error and its empty line) of the label's line height.
  const float lineHeight = engine::DebugGui::LineHeight(helper->labelStyle);
  EXPECT_FLOAT_EQ(helper->errorContentRect.height, 80.0f * lineHeight);
  EXPECT_FLOAT_EQ(helper->errorContentRect.width, 0.95f * 1920.0f);
  // The end of the log is its full height less the 1080 px that the screen shows.
  EXPECT_FLOAT_EQ(helper->scrollPosition.y, 80.0f * lineHeight - 1080.0f);
  t.Step(2);  // drawn while open

  helper->CopyErrors();
  EXPECT_EQ(engine::Clipboard::Text(), helper->errorsList);
  helper->CloseErrorsLog();
  EXPECT_TRUE(events->Enabled());
  EXPECT_TRUE(helper->errorContent.empty());
}

TEST_F(TestHelperTest, TheOverlayFitsTheScreenAndCountsFullScreenAds) {
  EXPECT_EQ(helper->maxLogLineCount, 110);
  EXPECT_FLOAT_EQ(helper->mainBtnRect.x, 19.2f);
  EXPECT_FLOAT_EQ(helper->mainBtnRect.y, 540.0f);
  EXPECT_FLOAT_EQ(helper->mainBtnRect.width, 0.065f * 1920.0f);
  EXPECT_FLOAT_EQ(helper->mainBtnRect.height, 0.06f * 1080.0f);
  EXPECT_EQ(helper->systemInfoRect, engine::Rect(5.0f, 0.0f, 960.0f, 540.0f));

  AdsInterop::SetIsFullscreenAdVisible(true);
  // Hiding an ad isn't counted: of the three calls, only the two that show one add to the number.
  AdsInterop::SetIsFullscreenAdVisible(false);
  AdsInterop::SetIsFullscreenAdVisible(true);
  EXPECT_EQ(helper->interShownCount, 2);

  // Re-enabled on a portrait screen, the log wraps at 55.
  engine::Screen::SetSize(1080, 1920);
  helper->SetEnabled(false);
  helper->SetEnabled(true);
  EXPECT_EQ(helper->maxLogLineCount, 55);
}

TEST_F(TestHelperTest, TheMainButtonFollowsThePointerWhileItIsHeld) {
  t.Step();
  const engine::Rect start = helper->mainBtnRect;
  // The pointer's y is from the bottom; the button's from the top.
  const engine::Vector2 grab(start.x + 10.0f, 1080.0f - (start.y + 10.0f));
  engine::ScriptedInput::SetMousePosition(grab);
  engine::ScriptedInput::HoldMouseButton(0);
  // The button has to be grabbed in one frame before the pointer moves in the next, so that the
  // distance moved is measured from the grab.
  t.Step();
  EXPECT_TRUE(helper->drag);
  engine::ScriptedInput::SetMousePosition(grab + engine::Vector2(300.0f, -200.0f));
  t.Step();
  EXPECT_FLOAT_EQ(helper->mainBtnRect.x, start.x + 300.0f);
  // The pointer went down by 200, which lowers its own y but raises the button's, as that is
  // measured from the top.
  EXPECT_FLOAT_EQ(helper->mainBtnRect.y, start.y + 200.0f);
  engine::ScriptedInput::ReleaseMouseButton(0);
  t.Step();
  EXPECT_FALSE(helper->drag);
}

}  // namespace
}  // namespace framework
