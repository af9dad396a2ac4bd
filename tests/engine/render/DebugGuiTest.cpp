#include "engine/render/DebugGui.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// Headless: the null backend lays controls out and takes the injected pointer.
class DebugGuiTest : public ::testing::Test {
 protected:
  // Runs one frame with `draw` as the frame's interface.
  void Frame(const std::function<void()>& draw) {
    DebugGui::onGUI.Clear();
    DebugGui::onGUI += [draw] { draw(); };
    engine_.Step();
  }

  // Presses and releases the pointer at a point over two frames, drawing each.
  void Click(Vector2 at, const std::function<void()>& draw) {
    DebugGui::InjectPointer(at, true);
    Frame(draw);
    DebugGui::InjectPointer(at, false);
    Frame(draw);
  }

  test::TestEngine engine_;
};

TEST_F(DebugGuiTest, ButtonsReportAClickInsideTheirRectangleOnly) {
  int clicks = 0;
  auto draw = [&] {
    if (DebugGui::Button({100, 50, 120, 40}, "Close")) ++clicks;
    DebugGui::Label({100, 100, 200, 30}, "<b>Scene</b>: <color=red>14</color> FPS");
  };
  Frame(draw);  // the controls exist from the first frame on
  Click({300, 300}, draw);
  EXPECT_EQ(clicks, 0);
  Click({160, 70}, draw);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine_.CountLogs(LogType::Error), 0);
}

TEST_F(DebugGuiTest, TogglesFlipAndSlidersFollowTheDrag) {
  bool open = true;
  float scale = 1.0f;
  auto draw = [&] {
    open = DebugGui::Toggle({10, 10, 80, 40}, open, open ? "Hide" : "60");
    scale = DebugGui::HorizontalSlider({10, 100, 300, 30}, scale, 0.0f, 6.0f);
  };
  Frame(draw);
  Click({50, 30}, draw);
  EXPECT_FALSE(open);
  Click({50, 30}, draw);
  EXPECT_TRUE(open);

  DebugGui::InjectPointer({300, 115}, true);  // the right end of the track
  Frame(draw);
  Frame(draw);
  DebugGui::InjectPointer({300, 115}, false);
  Frame(draw);
  EXPECT_GT(scale, 5.5f);
  EXPECT_LE(scale, 6.0f);
  // A value out of range comes back clamped.
  Frame([&] { scale = DebugGui::HorizontalSlider({10, 100, 300, 30}, 9.0f, 0.0f, 6.0f); });
  EXPECT_FLOAT_EQ(scale, 6.0f);
}

TEST_F(DebugGuiTest, ScrollViewsKeepAnOffsetSetByCodeAndPlaceTheirContent) {
  Vector2 scroll;
  int clicks = 0;
  auto draw = [&] {
    scroll = DebugGui::BeginScrollView({0, 0, 400, 200}, scroll, {0, 0, 380, 1000});
    if (DebugGui::Button({10, 600, 100, 40}, "Deep")) ++clicks;
    DebugGui::EndScrollView();
  };
  Frame(draw);
  EXPECT_EQ(scroll, Vector2());
  scroll = {0, 500};  // scrolled by code, as a log view jumping to its end
  Frame(draw);
  EXPECT_EQ(scroll, Vector2(0, 500));
  Frame(draw);
  EXPECT_EQ(scroll, Vector2(0, 500));
  // The button at content y 600 is now on screen at y 100.
  Click({50, 120}, draw);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DebugGuiTest, WindowsHoldControlsAndUnbalancedContainersAreClosedWithAnError) {
  int clicks = 0;
  auto draw = [&] {
    DebugGui::BeginWindow("Diagnostics", {200, 200, 300, 200});
    if (DebugGui::Button({20, 40, 100, 30}, "Inside")) ++clicks;
    DebugGui::EndWindow();
  };
  Frame(draw);
  Click({250, 250}, draw);
  EXPECT_EQ(clicks, 1);

  Frame([] { DebugGui::BeginScrollView({0, 0, 50, 50}, {}, {0, 0, 50, 100}); });
  EXPECT_TRUE(engine_.HasLog("left open", LogType::Error));
  Frame([] { DebugGui::EndWindow(); });
  EXPECT_TRUE(engine_.HasLog("without a window open", LogType::Error));
  // Shown again, the window works as before.
  Frame(draw);
  Click({250, 250}, draw);
  EXPECT_EQ(clicks, 2);
}

TEST_F(DebugGuiTest, ControlsAfterTheFrameWasDrawnAreRefusedWithAnError) {
  Frame([] { DebugGui::Label({0, 0, 100, 20}, "on time"); });
  Engine::AddFrameHook(FramePhase::EndOfFrame, [] { EXPECT_FALSE(DebugGui::Button({0, 0, 10, 10}, "late")); });
  engine_.Step();
  EXPECT_TRUE(engine_.HasLog("belong between", LogType::Error));
}

}  // namespace
}  // namespace engine
