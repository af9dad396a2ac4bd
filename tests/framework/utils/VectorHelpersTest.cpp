/*
 * Checks the vector and rotation helpers against values worked out by hand, then the Utils helpers
 * that need live engine objects. The vector tests are pure arithmetic and mostly compare within a
 * small tolerance, because float trigonometry is not exact. The interface tests each start a
 * TestEngine, build the objects they need and, for the fade, step time forward by hand. Degenerate
 * input such as zero vectors, equal points and equal limits is covered beside the ordinary cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"
#include "framework/utils/RotationUtils.h"
#include "framework/utils/Utils.h"
#include "framework/utils/Vector2Extensions.h"
#include "framework/utils/Vector3Extensions.h"

namespace framework {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(VectorHelpersTest, BoxNormalisingAndScaling) {
  // Divides by the largest absolute component, here 4, so signs are kept and that component lands
  // on 1 or -1. A zero vector stays zero instead of being divided by zero.
  ExpectNear(Vector3Extensions::NormalizeBox({2.0f, -4.0f, 1.0f}), {0.5f, -1.0f, 0.25f});
  ExpectNear(Vector3Extensions::normalizedBox({}), {});
  EXPECT_EQ(Vector2Extensions::NormalizeBox({-3.0f, 1.5f}), Vector2(-1.0f, 0.5f));
  EXPECT_EQ(Vector2Extensions::NormalizeBox({}), Vector2());
  ExpectNear(Vector3Extensions::Multiply({1.0f, 2.0f, 3.0f}, {2.0f, 0.5f, -1.0f}), {2.0f, 1.0f, -3.0f});
}

TEST(VectorHelpersTest, RotationsAboutAPivot) {
  const Vector3 pivot(1.0f, 0.0f, 5.0f);
  ExpectNear(Vector3Extensions::Rotate({3.0f, 2.0f, 1.0f}, engine::Quaternion::Identity(), pivot), {3.0f, 2.0f, 1.0f});
  // A quarter turn to the right about the up axis through the pivot: +z becomes +x.
  ExpectNear(Vector3Extensions::Rotate({1.0f, 0.0f, 6.0f}, Vector3(0.0f, 90.0f, 0.0f), pivot), {2.0f, 0.0f, 5.0f});
  // The three separate angles must act like the Euler vector above.
  ExpectNear(Vector3Extensions::Rotate({1.0f, 0.0f, 6.0f}, 0.0f, 90.0f, 0.0f, pivot), {2.0f, 0.0f, 5.0f});

  const Vector2 half = Vector2Extensions::RotateBy({1.0f, 0.0f}, kPi);
  EXPECT_NEAR(half.x, -1.0f, 1e-6f);
  EXPECT_NEAR(half.y, 0.0f, 1e-6f);
  // The result is a quarter turn, not a half: the two angles are not added together.
  const Vector2 quarter = Vector2Extensions::RotateBy({1.0f, 0.0f}, kPi / 2.0f, kPi / 2.0f);
  EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
  EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
}

// The normal is the unit vector a quarter turn counter-clockwise from the segment.
TEST(VectorHelpersTest, NormalOfASegment) {
  struct Case {
    Vector2 first, second, normal;
  };
  // For a segment (dx, dy) the expected normal is (-dy, dx) divided by the length. So (1, -1)
  // gives (1, 1) / 1.41421, or 0.70710677 in both parts.
  const std::vector<Case> cases = {
      {{0, 0}, {2, 0}, {0, 1}},
      {{0, 0}, {-2, 0}, {0, -1}},   // no sign flip for a negative direction
      {{0, 0}, {1, -1}, {0.70710677f, 0.70710677f}},  // components summing to zero
      {{1, 1}, {1, 1}, {0, 0}},     // equal points: no division by zero
      {{0, 0}, {0, -3}, {1, 0}},
  };
  for (const Case& c : cases) {
    const Vector2 n = Vector2Extensions::GetNormal(c.first, c.second);
    EXPECT_NEAR(n.x, c.normal.x, 1e-6f);
    EXPECT_NEAR(n.y, c.normal.y, 1e-6f);
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
  }
}

TEST(VectorHelpersTest, PolarAnglesRoundTrip) {
  // The inputs all have length 1, for example 0.6 and -0.8. Two angles hold a direction but no
  // length, so a longer vector would not come back unchanged.
  for (const Vector3& v : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0.6f, -0.8f, 0), Vector3(0.48f, 0.6f, 0.64f)}) {
    ExpectNear(RotationUtils::PolarToEuler(RotationUtils::EulerToPolar(v)), v);
  }
  EXPECT_EQ(RotationUtils::EulerToPolar({}), Vector2());
}

TEST(UtilsInterfaceTest, FadeActionFadesInRealTimeAndTogglesTheObject) {
  engine::test::TestEngine t;
  auto* go = engine::GameObject::Create("Group");
  auto* group = go->AddComponent<engine::CanvasGroup>();
  // The routine runs on a separate object, which stays active when the fade switches the group's
  // own object off.
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(1.0f);
  int done = 0;
  // With game time stopped, the fade can only advance on real time.
  engine::Time::SetTimeScale(0.0f);
  // The target of -3 is held to 0. A straight line from 1 to -3 would already be at -0.6 after 0.1
  // of 0.25 seconds, yet the alpha is still above 0 there.
  host->StartRoutine(Utils::FadeAction(group, -3.0f, 0.25f, [&] { ++done; }, true));
  t.StepSeconds(0.1);
  EXPECT_GT(group->Alpha(), 0.0f);
  EXPECT_LT(group->Alpha(), 1.0f);
  t.StepSeconds(0.2);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(done, 1);
  // A duration of zero finishes inside StartRoutine: alpha, active state and callback are checked
  // without a step.
  host->StartRoutine(Utils::FadeAction(group, 1.0f, 0.0f, [&] { ++done; }, true));
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(done, 2);
}

TEST(UtilsInterfaceTest, ClipLengthAndAspectDelta) {
  engine::test::TestEngine t;
  auto* animator = engine::GameObject::Create("Panel")->AddComponent<engine::UiAnimator>();
  // The length is the time of the last key, 0.4.
  animator->AddClip({"Show", engine::ClipWrapMode::Once, {{"", engine::AnimatedProperty::Alpha, {{0, {}}, {0.4f, {}}}}}});
  EXPECT_FLOAT_EQ(Utils::GetClipLength(animator, "Show"), 0.4f);
  EXPECT_EQ(Utils::GetClipLength(animator, "Hide"), 0.0f);
  EXPECT_TRUE(t.HasLog("Animator [Panel] have no clip with name: Hide", engine::LogType::Error));

  EXPECT_EQ(Utils::GetAspectDelta(1.0f, 2.0f), 0.0f);  // no main camera
  auto* eye = engine::GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();  // 1920 x 1080: aspect 16:9
  // The camera's place between the two limits: (1.7778 - 1.3333) / (2 - 1.3333), about 0.667. The
  // limits may come in either order, and results beyond them are held to 0 or 1.
  const float expected = (16.0f / 9.0f - 4.0f / 3.0f) / (2.0f - 4.0f / 3.0f);
  EXPECT_NEAR(Utils::GetAspectDelta(4.0f / 3.0f, 2.0f), expected, 1e-5f);
  EXPECT_NEAR(Utils::GetAspectDelta(2.0f, 4.0f / 3.0f), expected, 1e-5f);
  EXPECT_EQ(Utils::GetAspectDelta(1.0f, 1.5f), 1.0f);
  EXPECT_EQ(Utils::GetAspectDelta(2.0f, 3.0f), 0.0f);
  // Equal limits give 0 even though the camera's aspect is above them, so there is no division by
  // an empty range.
  EXPECT_EQ(Utils::GetAspectDelta(1.5f, 1.5f), 0.0f);
}

}  // namespace
}  // namespace framework
