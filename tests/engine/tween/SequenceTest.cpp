/*
 * Checks where a sequence puts its child tweens and callbacks on its timeline, and how it refuses
 * additions, scales time, loops and dies. Helper tweens carry start and end callbacks that write
 * the sequence time of the current frame into a shared map. A test builds its sequence, steps the
 * engine by frames, then compares the map, the tweened floats or plain counters. Recorded times
 * count from the first frame after the fixture is built, so the sequence has to exist before the
 * first step.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// 1/64 s frames: every time below is an exact frame boundary.
constexpr double kStep = 1.0 / 64.0;

class SequenceTest : public ::testing::Test {
 protected:
  test::TestEngine engine_{[] {
    test::TestEngine::Options o;
    o.frameStep = kStep;
    return o;
  }()};
  std::map<std::string, double> at_;   // event name -> sequence time it happened at
  // Declared after engine_, so the frame count is read once the engine exists. The first update is
  // time 0, so reaching n/64 s takes n + 1 steps.
  long long startFrame_ = Time::FrameCount() + 1;  // the frame of the sequence's first update

  Action<> Mark(std::string name) {
    // An event that fires twice overwrites its earlier time.
    return [this, name] { at_[name] = static_cast<double>(Time::FrameCount() - startFrame_) * kStep; };
  }
  Tween Step(std::string name, float duration, float* value = nullptr) {
    // Static, so the pointer kept by the lambdas stays valid after the return. Steps without their
    // own value share it, which does no harm where just their callback times count.
    static float scratch;
    float* v = value ? value : &scratch;
    Tween t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration).SetEase(Ease::Linear);
    t.OnStart(Mark(name + ".start")).OnComplete(Mark(name + ".end"));
    return t;
  }
};

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalAndCallbacks) {
  float a = 0.0f;
  Sequence s = Tweens::NewSequence();
  // Insert moves the point that Join uses but not the end that Append uses: E starts with D at
  // 0.25, while c3 still lands at 2.5.
  s.Append(Step("A", 1.0f, &a))          // 0 .. 1
      .Join(Step("B", 0.5f))             // 0 .. 0.5 (joins A's start)
      .AppendInterval(0.5f)              // E = 1.5
      .AppendCallback(Mark("c1"))        // 1.5
      .Append(Step("C", 1.0f))           // 1.5 .. 2.5
      .Insert(0.25f, Step("D", 0.5f))    // 0.25 .. 0.75, L = 0.25
      .Join(Step("E", 0.25f))            // 0.25 .. 0.5
      .InsertCallback(2.0f, Mark("c2"))  // 2.0
      .AppendCallback(Mark("c3"));       // 2.5
  s.OnComplete(Mark("seq.end"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  engine_.Step(33);  // sequence time 0.5: A halfway
  EXPECT_FLOAT_EQ(a, 0.5f);
  engine_.StepUntil([&] { return !s.IsActive(); }, 400);

  // Multiples of 1/64 are exact in binary, so the times can be compared without a tolerance.
  const std::map<std::string, double> expected{
      {"A.start", 0.0},  {"A.end", 1.0},  {"B.start", 0.0},  {"B.end", 0.5},  {"D.start", 0.25},
      {"D.end", 0.75},   {"E.start", 0.25}, {"E.end", 0.5},  {"c1", 1.5},     {"C.start", 1.5},
      {"C.end", 2.5},    {"c2", 2.0},     {"c3", 2.5},       {"seq.end", 2.5}};
  EXPECT_EQ(at_, expected);
  EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, RefusesNullStartedAndNestedAdditions) {
  Sequence s = Tweens::NewSequence();
  s.Append(Tween{});
  s.Append(Step("A", 1.0f));
  Tween nested = Step("B", 1.0f);
  s.Join(nested);
  Sequence other = Tweens::NewSequence();
  other.Append(nested);  // already in s
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  engine_.Step();
  s.Append(Step("late", 5.0f));  // s has started
  // The null tween and the late one add nothing, and B runs alongside A; had the late one counted,
  // this would be 6.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(engine_.HasLog("already started"));
}

TEST_F(SequenceTest, OuterClockCountsAndKillReachesChildren) {
  float v = 0.0f;
  Tween child = Step("child", 1.0f, &v);
  child.SetClock(TweenClock::Unscaled).SetTimeScale(10.0f);  // ignored once nested
  bool childKilled = false;
  child.OnKill([&] { childKilled = true; });
  Sequence s = Tweens::NewSequence();
  s.Append(child);
  Time::SetTimeScale(0.5f);
  engine_.Step(33);  // 32 frames of 1/64 s at half speed: 0.25 s
  // With its own clock and scale the child would have run 0.5 s times 10 and be finished at 1.
  EXPECT_FLOAT_EQ(v, 0.25f);
  Time::SetTimeScale(1.0f);
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  EXPECT_TRUE(childKilled);
  // A plain kill does not complete the child.
  EXPECT_EQ(at_.count("child.end"), 0u);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
  float v = 0.0f;
  int calls = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Step("A", 0.5f, &v)).AppendCallback([&] { ++calls; });
  s.SetLoops(3, LoopType::Restart);
  engine_.Step(1 + 32 + 16);  // one loop and a half
  // The second loop starts again from 0, so 16 of its 32 frames give 0.5.
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(calls, 1);
  engine_.StepUntil([&] { return !s.IsActive(); }, 200);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

}  // namespace
}  // namespace engine
