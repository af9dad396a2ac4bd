/*
 * Runs delayed, repeating and completion callbacks against a stepped engine clock and counts the
 * calls. Most tests stop just before the due time and again just after it, so a call that comes
 * too early shows as well as one that never comes. Time scale and scene loads are varied to show
 * what holds a call back or ends it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/timing/DelayedCallHandler.h"
#include "framework/timing/RoutineExtensions.h"
#include "framework/timing/RoutineHandler.h"

namespace framework {
namespace {

TEST(DelayedCallTest, InvokeShorterThanAFrameIsANextFrameCallElseAStoppableRoutine) {
  struct Case {
    float time;
    bool stop;
    bool handle;
    int calls;
  };
  for (const Case& c : {Case{0.0f, false, false, 1}, Case{2.0f, false, true, 1}, Case{2.0f, true, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << (c.stop ? ", stopped" : ""));
    engine::test::TestEngine t;
    t.Step();  // a running game: the frame has a duration
    int calls = 0;
    auto handle = DelayedCallHandler::Invoke([&] { ++calls; }, c.time);
    EXPECT_EQ(static_cast<bool>(handle), c.handle);
    if (c.stop) DelayedCallHandler::StopDelayedCall(handle);
    // For 2 s this stops at 1.9 s, just short of the call. For 0 s the span is negative, and the
    // call must still be waiting.
    t.StepSeconds(c.time - 0.1);
    EXPECT_EQ(calls, 0);
    t.StepSeconds(0.2);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(DelayedCallTest, InvokeRepeatingInRealTimeGoesOnAtTimeScaleZero) {
  for (bool realtime : {true, false}) {
    SCOPED_TRACE(realtime ? "real time" : "scaled time");
    engine::test::TestEngine t;
    engine::Time::SetTimeScale(0.0f);
    std::vector<float> at;
    double start = engine::Time::UnscaledTime();
    DelayedCallHandler::InvokeRepeating([&] { at.push_back(engine::Time::UnscaledTime()); }, 0.5f, realtime);
    // In 2.1 s a rate of 0.5 s falls due at 0.5, 1.0, 1.5 and 2.0, hence four calls; scaled time
    // stands still at scale 0 and gives none.
    t.StepSeconds(2.1);
    if (!realtime) {
      EXPECT_TRUE(at.empty());
      continue;
    }
    ASSERT_EQ(at.size(), 4u);
    // A call can come up to a frame late because it waits for one. Measuring from the start shows
    // that this lateness does not add up over the repeats.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - start, 0.5 * (i + 1), 1.0 / 60 + 1e-4);
  }
}

TEST(DelayedCallTest, SceneBoundCallEndsWithItsScene) {
  for (bool undestroyable : {false, true}) {
    SCOPED_TRACE(undestroyable ? "undestroyable" : "bound to the scene");
    engine::test::TestEngine::Options options;
    options.scenes = {{"Road", [](engine::Scene) {}}, {"Menu", [](engine::Scene) {}}};
    options.boot = true;
    engine::test::TestEngine t(options);
    int calls = 0;
    // The load is requested well before the call is due at 1 s, and the 2 s run covers both, so a
    // bound call that survived the load would be counted.
    DelayedCallHandler::Invoke([&] { ++calls; }, 1.0f, false, undestroyable);
    engine::SceneManager::LoadScene("Menu");
    t.StepSeconds(2.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu");
    EXPECT_EQ(calls, undestroyable ? 1 : 0);
  }
}

TEST(DelayedCallTest, EmptyCallbackOrRateIsAnArgumentError) {
  engine::test::TestEngine t;
  // The error comes from the request itself, not later from the frame in which the call would be
  // due.
  EXPECT_THROW(DelayedCallHandler::Invoke({}, 1.0f), std::invalid_argument);
  EXPECT_THROW(DelayedCallHandler::InvokeRepeating({}, 1.0f), std::invalid_argument);
  EXPECT_THROW(DelayedCallHandler::InvokeRepeating([] {}, 0.0f), std::invalid_argument);
}

TEST(DelayedCallTest, OnCompleteRunsAfterTheRoutineEnds) {
  engine::test::TestEngine t;
  int calls = 0;
  auto wait = DelayedCallHandler::DelayedCallScaled([] {}, 0.5f);
  RoutineExtensions::OnComplete(wait, [&] { ++calls; });
  t.StepSeconds(0.4);
  EXPECT_EQ(calls, 0);
  t.StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
}

TEST(DelayedCallTest, RepeatingWaitThatNeverWaitsCallsBackOncePerFrame) {
  engine::test::TestEngine t;
  int calls = 0;
  auto done = engine::RoutineHandle();  // a finished routine: waiting for it is over at once
  // The last argument makes the wait repeat. As this wait is over at once, the repeats need a
  // frame between them or Start would never return; three steps add three calls to the first.
  RoutineHandler::Start(done, [&] { ++calls; }, false, true);
  t.Step(3);
  EXPECT_EQ(calls, 4);  // at the start, then once a frame
}

}  // namespace
}  // namespace framework
