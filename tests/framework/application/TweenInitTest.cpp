/*
 * Steps a test engine through a game pause with four tweens: one paused by hand beforehand, two
 * playing, and one made while the pause is on. The pause must hold back just the two that were
 * playing, and its end must restart them and leave the hand-paused one alone.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestEngine.h"
#include "engine/tween/Tweens.h"
#include "framework/application/PauseManager.h"
#include "framework/application/TweenInit.h"

namespace framework {
namespace {

// The tween keeps a reference to value, so the float must outlive it.
engine::Tweener<float> RealTimeTween(float& value) {
  auto tween = engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 10.0f);
  tween.SetClock(engine::TweenClock::Unscaled);
  return tween;
}

TEST(TweenInitTest, GamePauseFreezesThePlayingTweensAndResumesOnlyThose) {
  engine::test::TestEngine t;
  TweenInit::StaticAwake();
  EXPECT_TRUE(engine::Tweens::Settings().safeMode);
  EXPECT_EQ(engine::Tweens::Settings().logLevel, engine::TweenLogLevel::ErrorsOnly);

  float held = 0, a = 0, b = 0, madeDuringPause = 0;
  auto heldTween = RealTimeTween(held);
  heldTween.Pause();
  auto aTween = RealTimeTween(a), bTween = RealTimeTween(b);
  t.Step(10);

  PauseManager::SetPause(true);
  // Read after SetPause and before the next step, so any movement during the pause shows as a
  // difference.
  const float aAt = a;
  auto lateTween = RealTimeTween(madeDuringPause);
  t.Step(30);
  EXPECT_EQ(a, aAt) << "frozen, though on the real clock";
  EXPECT_GT(madeDuringPause, 0.0f) << "a tween made during the pause runs";

  PauseManager::SetPause(false);
  t.Step(10);
  EXPECT_TRUE(aTween.IsPlaying());
  EXPECT_TRUE(bTween.IsPlaying());
  EXPECT_GT(a, aAt);
  EXPECT_FALSE(heldTween.IsPlaying()) << "paused before the game pause, it stays paused";
  EXPECT_EQ(held, 0.0f);
}

}  // namespace
}  // namespace framework
