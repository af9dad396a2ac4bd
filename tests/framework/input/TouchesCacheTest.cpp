/*
 * Checks that a TouchesCache component answers lookups by finger id from the current frame's
 * touches. Touches are scripted first, then one engine step delivers them, and a probe component
 * makes the lookups from inside that step's update. A second test pins the execution order of the
 * cache and the persistent scene its object belongs to.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestEngine.h"
#include "framework/input/TouchesCache.h"

namespace framework {
namespace {

using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;

// Runs `query` inside the next frame's update, after the input latch.
class Probe : public engine::Behaviour {
 public:
  std::function<void()> query;
  void Update() override {
    if (query) query();
  }
};

TEST(TouchesCacheTest, FindsThisFramesTouchesByFingerId) {
  engine::test::TestEngine t;
  auto* cache = engine::GameObject::Create("touches")->AddComponent<TouchesCache>();
  auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
  ASSERT_TRUE(TouchesCache::HasInstance());

  for (int finger = 0; finger < 3; ++finger) {
    ScriptedInput::Touch(finger, Vector2(100.0f * finger, 50), TouchPhase::Began);
  }
  engine::Touch found;
  // Each flag starts as the opposite of the expected result, so a query that never ran fails the
  // test.
  bool second = false, negative = true, absent = true;
  probe->query = [&] {
    second = cache->GetTouchByFingerId(2, found);
    negative = cache->GetTouchByFingerId(-1, found);
    absent = cache->GetTouchByFingerId(7, found);
  };
  t.Step();
  EXPECT_TRUE(second);
  EXPECT_FALSE(negative);
  EXPECT_FALSE(absent);

  bool again = false;
  // Nothing is scripted for this frame. Finger 2 must still be found where it began, at x = 100 *
  // 2 = 200, because a touch lasts until it is ended.
  probe->query = [&] { again = cache->GetTouchByFingerId(2, found); };
  t.Step();
  EXPECT_TRUE(again);
  EXPECT_EQ(found.position, Vector2(200, 50));

  for (int finger = 0; finger < 3; ++finger) ScriptedInput::Touch(finger, Vector2(), TouchPhase::Ended);
  t.Step();  // the fingers' last frame
  bool any = true;
  probe->query = [&] {
    any = false;
    for (int finger = 0; finger < 3; ++finger) any = any || cache->GetTouchByFingerId(finger, found);
  };
  t.Step();
  EXPECT_FALSE(any) << "a frame without touches";
  // The previous lookup left finger 2 at (200, 50) in found, so these values show that a failed
  // lookup overwrites the output with a default touch.
  EXPECT_EQ(found.fingerId, 0);
  EXPECT_EQ(found.position, Vector2());
}

TEST(TouchesCacheTest, RunsAfterEveryOtherComponentAndOutlivesSceneLoads) {
  engine::test::TestEngine t;
  auto* cache = engine::GameObject::Create("touches")->AddComponent<TouchesCache>();
  // This is 1000 below the largest 32-bit int, 2147483647.
  EXPECT_EQ(cache->ExecutionOrder(), 2147482647);
  EXPECT_EQ(cache->gameObject()->GetScene(), engine::SceneManager::PersistentScene());
}

}  // namespace
}  // namespace framework
