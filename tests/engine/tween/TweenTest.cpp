/*
 * Checks single tweens and the shortcuts that make them: easing, clocks, pausing, killing by
 * target, callbacks, delays and loops. Most tests animate a local float with a linear tween, step
 * the engine by 1/64 s frames and compare the float with what the elapsed time should give. A
 * tween's first update is at time 0, which is why many step counts are written as 1 plus the
 * frames that advance it.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A power of two, so sums of frame times carry no rounding error.
constexpr double kStep = 1.0 / 64.0;

class TweenTest : public ::testing::Test {
 protected:
  test::TestEngine engine_{[] {
    test::TestEngine::Options o;
    o.frameStep = kStep;
    return o;
  }()};

  // The tween reads and writes through the raw pointer, so the float must live as long as the
  // tween is updated.
  static Tweener<float> Linear(float* v, float end, float duration) {
    auto t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    t.SetEase(Ease::Linear);
    return t;
  }
};

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndCurvesEase) {
  // Walks the enum by number up to OutBounce; an ease added after it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
  }
  // OutBack overshoots its end before it settles.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);

  AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(2.0f, 1.0f)});  // flat tangents: smooth step
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);
  // Before the first key the curve holds that key's value.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2.0f);
  float v = 0.0f;
  Linear(&v, 1.0f, 1.0f).SetEase(curve);
  engine_.Step(1 + 16);  // a quarter of the way: the curve at time 0.5 of 0..2
  // Progress is stretched over the curve's own length: 0.25 of 2 is time 0.5, where the smooth
  // step gives about 0.156.
  EXPECT_FLOAT_EQ(v, curve.Evaluate(0.5f));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
  float scaled = 0.0f, unscaled = 0.0f;
  Linear(&scaled, 1.0f, 0.5f);
  Tween real = Linear(&unscaled, 1.0f, 0.5f).SetClock(TweenClock::Unscaled);
  Time::SetTimeScale(0.0f);
  engine_.Step(1 + 32);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 1.0f);
  EXPECT_FALSE(real.IsActive());  // completed and auto-killed
}

TEST_F(TweenTest, PauseAllThenPlayTheSetResumesExactlyThoseTweens) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  Tween pausedBefore = Linear(&a, 1.0f, 1.0f);
  pausedBefore.Pause();
  Tween t1 = Linear(&b, 1.0f, 1.0f);
  Tween t2 = Linear(&c, 1.0f, 1.0f);
  engine_.Step(1 + 8);
  // Returns just the tweens this call paused, in the order they were made. The one paused earlier
  // is left out, so playing the set does not wake it.
  std::vector<Tween> set = Tweens::PauseAll();
  ASSERT_EQ(set.size(), 2u);
  EXPECT_TRUE(set[0] == t1 && set[1] == t2);
  EXPECT_EQ(Tweens::PausedTweens().size(), 3u);
  float bAtPause = b;
  engine_.Step(16);
  EXPECT_FLOAT_EQ(b, bAtPause);
  Tweens::Play(set);
  engine_.Step(16);
  EXPECT_GT(b, bAtPause);
  // b and c run in step, so b's value at the pause serves for both.
  EXPECT_GT(c, bAtPause);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FALSE(pausedBefore.IsPlaying());
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
  auto* go = GameObject::Create("box");
  auto* other = GameObject::Create("other");
  bool callbacks = false;
  Tween alone = Tweens::Move(go->transform(), Vector3(10, 0, 0), 1.0f);
  alone.OnComplete([&] { callbacks = true; }).OnKill([&] { callbacks = true; });
  Sequence s = Tweens::NewSequence();
  // One child loses its target while the other keeps a live one, so the sequence must go on and
  // finish the second scale.
  s.Append(Tweens::Scale(go->transform(), 2.0f, 1.0f)).Join(Tweens::Scale(other->transform(), 3.0f, 1.0f));
  engine_.Step(8);
  Object::DestroyImmediate(go);  // the transforms are freed now
  engine_.StepUntil([&] { return !s.IsActive(); }, 200);
  EXPECT_FALSE(alone.IsActive());
  // A tween that ends because its target is gone runs neither OnComplete nor OnKill.
  EXPECT_FALSE(callbacks);
  EXPECT_EQ(other->transform()->LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, ShortcutsTargetWhatTheyChange) {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->SetFieldOfView(60.0f);
  Tweens::FieldOfView(camera, 40.0f, 0.5f).SetEase(Ease::Linear);
  Tween spin = Tweens::Rotate(camera->transform(), Vector3(0, 0, 90), 0.5f);
  engine_.Step(1 + 16);
  // 16 frames are half of 0.5 s, so the view is halfway from 60 to 40.
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
  EXPECT_EQ(Tweens::Kill(camera), 1);  // the rotation targets the transform
  EXPECT_TRUE(spin.IsActive());
  // With true the tween is completed before it dies, so the rotation jumps to its end of 90
  // degrees.
  EXPECT_EQ(Tweens::Kill(camera->transform(), true), 1);
  EXPECT_NEAR(camera->transform()->LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, KillCompleteDelayLoopsAndSingleSlotCallbacks) {
  std::vector<std::string> log;
  float v = 0.0f;
  Tween t = Linear(&v, 1.0f, 1.0f);
  t.OnComplete([&] { log.push_back("first"); });
  t.OnComplete([&] { log.push_back("complete"); });  // replaces the first
  t.OnKill([&] { log.push_back("kill"); });
  t.Kill(true);
  // Completion is reported before the kill.
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FLOAT_EQ(v, 1.0f);

  log.clear();
  Tween k = Linear(&v, 0.0f, 1.0f).OnComplete([&] { log.push_back("complete"); });
  k.Kill();
  EXPECT_TRUE(log.empty());

  float y = 0.0f;
  // The delay takes 16 frames and each loop 32, so the tween ends 80 frames after its first
  // update.
  Tween yoyo = Linear(&y, 1.0f, 0.5f).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo);
  engine_.Step(1 + 16);  // the delay
  EXPECT_FLOAT_EQ(y, 0.0f);
  engine_.Step(32 + 16);  // one loop forward, half a loop back
  EXPECT_FLOAT_EQ(y, 0.5f);
  engine_.Step(16);
  // An even number of yoyo loops ends at the start value.
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_FALSE(yoyo.IsActive());
}

}  // namespace
}  // namespace engine
