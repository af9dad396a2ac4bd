/*
 * Plays value motions frame by frame, records the values they report and checks speed, end value,
 * looping and completion. A fixed step of 0.02 s makes the expected values countable by hand, and
 * the motion runs as a routine started through RoutineHandler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/timing/DoSmoothInstruction.h"
#include "framework/timing/RoutineHandler.h"

namespace framework {
namespace {

struct Recorded {
  std::vector<float> values;
  int completed = 0;
  long long completedFrame = -1;
};

// Plays the motion headless at 50 frames a second until it completes.
Recorded Play(engine::test::TestEngine& t, DoSmoothInstruction (*make)(Recorded&)) {
  // The callbacks hold references to this local, so the motion has to be over before it is
  // returned.
  Recorded run;
  RoutineHandler::Start(make(run).OnComplete([&run] {
    ++run.completed;
    run.completedFrame = engine::Time::FrameCount();
  }).ToRoutine());
  t.StepUntil([&] { return run.completed > 0; }, 1000);
  t.Step(3);  // nothing more after completion
  return run;
}

DoSmoothInstruction ZeroToTen(Recorded& run, float duration) {
  return DoSmoothInstruction(0.0f, 10.0f, duration, [&run](float v) { run.values.push_back(v); });
}

TEST(DoSmoothInstructionTest, MovesAtConstantSpeedAndEndsExactlyOnTheTarget) {
  engine::test::TestEngine::Options options;
  options.frameStep = 0.02;
  engine::test::TestEngine t(options);
  t.Step();  // frames have a duration from now on
  Recorded run = Play(t, [](Recorded& r) { return ZeroToTen(r, 2.0f); });
  ASSERT_EQ(run.completed, 1);
  ASSERT_GE(run.values.size(), 100u);
  EXPECT_NEAR(run.values[0], 0.1f, 1e-4);  // 5 units a second, 0.02 s a frame
  EXPECT_TRUE(std::is_sorted(run.values.begin(), run.values.end()));
  // The last step is left out because it is whatever remains to the target.
  for (std::size_t i = 1; i + 1 < run.values.size(); ++i) EXPECT_NEAR(run.values[i] - run.values[i - 1], 0.1f, 1e-4);
  // Compared exactly: a hundred float steps of 0.1 need not add up to 10, so the motion has to
  // report the target itself.
  EXPECT_EQ(run.values.back(), 10.0f);
}

TEST(DoSmoothInstructionTest, YoyoLoopRunsBackToTheStartThenCompletes) {
  engine::test::TestEngine::Options options;
  options.frameStep = 0.02;
  engine::test::TestEngine t(options);
  t.Step();
  // Two passes with the second one reversed: 0 to 10 in 50 frames, then back to 0 in 50 more. The
  // turning point has to be reported as exactly 10.
  Recorded run = Play(t, [](Recorded& r) { return ZeroToTen(r, 1.0f).SetLoop(2, true); });
  ASSERT_EQ(run.completed, 1);
  EXPECT_EQ(*std::max_element(run.values.begin(), run.values.end()), 10.0f);
  EXPECT_EQ(run.values.back(), 0.0f);
  EXPECT_NEAR(static_cast<double>(run.values.size()), 101.0, 2.0);  // 50 frames each way
}

TEST(DoSmoothInstructionTest, ZeroDurationReportsTheTargetOnceAndCompletesAtOnce) {
  engine::test::TestEngine t;
  Recorded run;
  // No frame is stepped here: the value and the completion both have to arrive inside Start.
  RoutineHandler::Start(ZeroToTen(run, 0.0f).OnComplete([&run] { ++run.completed; }).ToRoutine());
  EXPECT_EQ(run.values, std::vector<float>{10.0f});
  EXPECT_EQ(run.completed, 1);
}

}  // namespace
}  // namespace framework
