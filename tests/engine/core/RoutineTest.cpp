/*
 * Checks how coroutine routines started on a behaviour are resumed, nested, stopped and ended by
 * exceptions, and how frames drive fixed steps and work posted from other threads. The routines
 * report through references to the test's locals, so those locals have to outlive them. Starting a
 * routine runs it up to its first wait, and the expected counts include that first part.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

// Counts before it waits, so n steps need the start plus n - 1 frames, and one more frame to
// finish.
Routine Count(int& counter, int steps) {
  for (int i = 0; i < steps; ++i) {
    ++counter;
    co_await NextFrame{};
  }
}

TEST(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
  test::TestEngine engine;
  int counter = 0;
  auto handle = MakeHost()->StartRoutine(Count(counter, 3));
  EXPECT_EQ(counter, 1);
  engine.Step();
  EXPECT_EQ(counter, 2);
  engine.Step(5);
  EXPECT_EQ(counter, 3);
  EXPECT_FALSE(handle.IsRunning());
}

Routine WaitScaled(bool& done, float seconds) {
  co_await WaitForSeconds(seconds);
  done = true;
}

Routine WaitReal(bool& done, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  done = true;
}

TEST(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
  test::TestEngine engine;
  bool scaled = false, real = false;
  Host* host = MakeHost();
  host->StartRoutine(WaitScaled(scaled, 0.5f));
  host->StartRoutine(WaitReal(real, 0.5f));
  Time::SetTimeScale(0.0f);
  // A whole second passes at scale zero: enough for the realtime wait of 0.5 s, while the scaled
  // one makes no progress at all.
  engine.StepSeconds(1.0);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  engine.StepSeconds(0.6);
  EXPECT_TRUE(scaled);
}

Routine Reused(std::vector<float>& stamps) {
  // One wait object serves all three rounds. If it did not restart, the second and third await
  // would end almost at once and the gaps would be far below 0.25 s.
  WaitForSeconds wait(0.25f);
  for (int i = 0; i < 3; ++i) {
    co_await wait;  // restarts at each await
    stamps.push_back(Time::GameTime());
  }
}

TEST(RoutineTest, ReusedScaledWaitRestartsEachTime) {
  test::TestEngine engine;
  std::vector<float> stamps;
  MakeHost()->StartRoutine(Reused(stamps));
  engine.StepSeconds(1.0);
  ASSERT_EQ(stamps.size(), 3u);
  // A wait can only end on a frame, so the gap may be off by one frame of 1/60 s, plus a little
  // for rounding.
  EXPECT_NEAR(stamps[1] - stamps[0], 0.25f, 1.0f / 60 + 1e-4f);
  EXPECT_NEAR(stamps[2] - stamps[1], 0.25f, 1.0f / 60 + 1e-4f);
}

Routine Inner(std::vector<int>& log) {
  log.push_back(1);
  co_await NextFrame{};
  log.push_back(2);
}

Routine Outer(std::vector<int>& log) {
  log.push_back(0);
  co_await Inner(log);
  log.push_back(3);
}

TEST(RoutineTest, NestedRoutineRunsInlineAndResumesCaller) {
  test::TestEngine engine;
  std::vector<int> log;
  MakeHost()->StartRoutine(Outer(log));
  // Inner has already run to its first wait without a frame. When it finishes in the next frame,
  // Outer continues within that same frame.
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  engine.Step();
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

// Has no way to announce that it opened: the wait ends when KeepWaiting is next asked and returns
// false.
struct Gate : CustomYieldInstruction {
  bool open = false;
  bool KeepWaiting() override { return !open; }
};

Routine WaitGate(Gate& gate, bool& passed) {
  co_await gate;
  passed = true;
}

Routine WaitPredicate(const bool& flag, bool& passed) {
  co_await WaitUntil([&] { return flag; });
  passed = true;
}

TEST(RoutineTest, CustomInstructionsAndPredicates) {
  test::TestEngine engine;
  Gate gate;
  bool flag = false, gatePassed = false, predPassed = false;
  Host* host = MakeHost();
  host->StartRoutine(WaitGate(gate, gatePassed));
  host->StartRoutine(WaitPredicate(flag, predPassed));
  engine.Step(3);
  EXPECT_FALSE(gatePassed);
  EXPECT_FALSE(predPassed);
  gate.open = true;
  flag = true;
  engine.Step();
  EXPECT_TRUE(gatePassed);
  EXPECT_TRUE(predPassed);
}

TEST(RoutineTest, StoppedWhenHostDeactivatedOrDestroyedButNotWhenDisabled) {
  test::TestEngine engine;
  int a = 0, b = 0, c = 0;
  Host* ha = MakeHost();
  Host* hb = MakeHost();
  Host* hc = MakeHost();
  ha->StartRoutine(Count(a, 100));
  hb->StartRoutine(Count(b, 100));
  hc->StartRoutine(Count(c, 100));
  ha->SetEnabled(false);
  hb->gameObject()->SetActive(false);
  Object::Destroy(hc->gameObject());
  engine.Step(3);
  // a counts once at the start and once in each of 3 frames, because disabling the behaviour does
  // not stop its routines. b stops at its first count, as its object was deactivated before any
  // frame ran.
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);  // destruction waits for the end of the frame
  EXPECT_TRUE(ha->StartRoutine(Count(a, 1)));  // a disabled host on an active object still runs routines
  hb->gameObject()->SetActive(false);
  EXPECT_FALSE(hb->StartRoutine(Count(b, 1)));
  EXPECT_TRUE(engine.HasLog("inactive", LogType::Error));
}

Routine StopsItself(Behaviour* host, int& steps) {
  ++steps;
  // The routine is executing while it is stopped: it carries on to its next co_await and is never
  // resumed, so the second increment does not happen.
  host->StopAllRoutines();
  co_await NextFrame{};
  ++steps;
}

TEST(RoutineTest, RoutineMayStopItselfAndExceptionsEndOnlyThatRoutine) {
  test::TestEngine engine;
  int steps = 0, counter = 0;
  Host* host = MakeHost();
  host->StartRoutine(StopsItself(host, steps));
  engine.Step(2);
  EXPECT_EQ(steps, 1);
  // The lambda captures nothing, so the coroutine does not depend on the closure object, which it
  // could outlive.
  auto thrower = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  };
  host->StartRoutine(thrower());
  host->StartRoutine(Count(counter, 5));
  engine.Step(3);
  EXPECT_TRUE(engine.HasLog("routine failed", LogType::Exception));
  // One count at the start plus 3 frames, so the exception in the other routine cost this one
  // nothing.
  EXPECT_EQ(counter, 4);
}

Routine WaitEndOfFrameAndFixed(std::vector<std::string>& log) {
  co_await WaitForEndOfFrame{};
  log.push_back("end");
  co_await WaitForFixedUpdate{};
  log.push_back("fixed");
}

TEST(RoutineTest, EndOfFrameAndFixedUpdateWaits) {
  test::TestEngine engine;
  std::vector<std::string> log;
  struct Late : Behaviour {
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
  };
  auto* host = MakeHost();
  // The pointer has no initial value and must be set before the first step, when LateUpdate uses
  // it.
  host->gameObject()->AddComponent<Late>()->log = &log;
  engine.Step();  // Late starts
  log.clear();
  host->StartRoutine(WaitEndOfFrameAndFixed(log));
  engine.Step();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "late");
  EXPECT_EQ(log[1], "end");
  engine.Step();
  // The fixed update comes before LateUpdate within a frame, so "late" is last again and "fixed"
  // is searched for anywhere in the list.
  EXPECT_EQ(log.back(), "late");
  EXPECT_NE(std::find(log.begin(), log.end(), "fixed"), log.end());
}

TEST(FrameTest, FixedStepsFollowScaledTime) {
  test::TestEngine engine;
  struct Fixed : Behaviour {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
      ++steps;
      dt = Time::DeltaTime();
    }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  engine.StepSeconds(1.0);
  // 50 steps in one second mean a fixed step of 0.02 s, with one step of tolerance at the edges.
  // Scale 0 then gives no steps and scale 2 gives about 100.
  EXPECT_NEAR(f->steps, 50, 1);
  EXPECT_FLOAT_EQ(f->dt, Time::FixedDeltaTime());
  Time::SetTimeScale(0.0f);
  int before = f->steps;
  engine.StepSeconds(1.0);
  EXPECT_EQ(f->steps, before);
  Time::SetTimeScale(2.0f);
  engine.StepSeconds(1.0);
  EXPECT_NEAR(f->steps - before, 100, 1);
}

TEST(FrameTest, MainThreadPostFromWorkerRunsNextFrame) {
  test::TestEngine engine;
  std::atomic<int> ran{0};
  bool onMain = false;
  std::thread worker([&] {
    MainThread::Post([&] {
      onMain = MainThread::IsMainThread();
      ++ran;
    });
  });
  // Joining first guarantees that the work is already posted, so a count of zero proves that it
  // waits for the next frame.
  worker.join();
  EXPECT_EQ(ran, 0);
  engine.Step();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(onMain);
}

}  // namespace
