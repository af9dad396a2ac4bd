#include "engine/animation/TwoBoneIK.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// An arm hanging from the shoulder at the origin: upper arm 0.3 down to the elbow,
// forearm 0.25 on to the hand, slightly bent forward at the elbow.
struct Arm {
  Transform* shoulder;
  Transform* elbow;
  Transform* hand;
  Arm() {
    shoulder = GameObject::Create("shoulder")->transform();
    elbow = GameObject::Create("elbow", shoulder)->transform();
    elbow->SetLocalPosition({0.0f, -0.3f, 0.0f});
    hand = GameObject::Create("hand", elbow)->transform();
    hand->SetLocalPosition({0.0f, -0.25f, 0.05f});
  }
  float Upper() const { return Vector3::Distance(shoulder->Position(), elbow->Position()); }
  float Lower() const { return Vector3::Distance(elbow->Position(), hand->Position()); }
};

TEST(TwoBoneIKTest, ReachesTargetsWithinReachAndKeepsTheBonesLengths) {
  test::TestEngine t;
  const Vector3 targets[] = {{0.0f, 0.0f, 0.4f}, {0.2f, -0.2f, 0.3f}, {-0.3f, 0.1f, 0.05f}, {0.0f, -0.15f, 0.0f}};
  for (const Vector3& target : targets) {
    Arm arm;
    const float upper = arm.Upper(), lower = arm.Lower();
    TwoBoneIK::Solve(*arm.shoulder, *arm.elbow, *arm.hand, target);
    EXPECT_LT(Vector3::Distance(arm.hand->Position(), target), 1e-3f) << target.x << " " << target.y << " " << target.z;
    EXPECT_NEAR(arm.Upper(), upper, 1e-4f);
    EXPECT_NEAR(arm.Lower(), lower, 1e-4f);
  }
}

TEST(TwoBoneIKTest, StretchesTowardsTargetsOutOfReachAndBendsTowardsTheHint) {
  test::TestEngine t;
  Arm arm;
  const float length = arm.Upper() + arm.Lower();
  TwoBoneIK::Solve(*arm.shoulder, *arm.elbow, *arm.hand, {0.0f, 0.0f, 5.0f});
  EXPECT_NEAR(arm.hand->Position().z, length, 1e-3f);
  EXPECT_NEAR(arm.hand->Position().y, 0.0f, 1e-3f);

  // Within reach, the elbow bends out to the hint's side, down or up.
  for (float side : {-1.0f, 1.0f}) {
    Arm bent;
    TwoBoneIK::Solve(*bent.shoulder, *bent.elbow, *bent.hand, {0.0f, 0.0f, 0.4f}, 1.0f, Vector3(0.0f, side, 0.2f));
    EXPECT_GT(bent.elbow->Position().y * side, 0.1f);
    EXPECT_LT(Vector3::Distance(bent.hand->Position(), {0.0f, 0.0f, 0.4f}), 1e-3f);
  }

  // Weight 0 leaves the arm alone; a half weight aims half way.
  Arm still;
  const Vector3 before = still.hand->Position();
  TwoBoneIK::Solve(*still.shoulder, *still.elbow, *still.hand, {0.0f, 0.0f, 0.4f}, 0.0f);
  EXPECT_EQ(still.hand->Position(), before);
  TwoBoneIK::Solve(*still.shoulder, *still.elbow, *still.hand, {0.0f, 0.0f, 0.4f}, 0.5f);
  EXPECT_LT(Vector3::Distance(still.hand->Position(), Vector3::Lerp(before, {0.0f, 0.0f, 0.4f}, 0.5f)), 1e-3f);
}

// The IK pass asks the handler each frame, from the rest pose.
struct HandTarget : Behaviour, IAnimatorIKHandler {
  Animator* animator = nullptr;
  Vector3 target;
  int passes = 0;
  void OnAnimatorIK(int) override {
    ++passes;
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
    animator->SetIKPosition(AvatarIKGoal::RightHand, target);
    animator->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  }
};

TEST(AnimatorTest, EachFrameTheHandlerPlacesTheHandAndADisabledAnimatorLeavesTheBones) {
  test::TestEngine t;
  Arm arm;
  GameObject* figure = GameObject::Create("figure");
  arm.shoulder->SetParent(figure->transform(), false);
  auto* animator = figure->AddComponent<Animator>();
  animator->SetBoneTransform(HumanBodyBones::RightUpperArm, arm.shoulder);
  animator->SetBoneTransform(HumanBodyBones::RightLowerArm, arm.elbow);
  animator->SetBoneTransform(HumanBodyBones::RightHand, arm.hand);
  animator->CaptureRestPose();
  auto* handler = figure->AddComponent<HandTarget>();
  handler->animator = animator;
  handler->target = {0.1f, -0.1f, 0.35f};
  t.Step();
  EXPECT_EQ(handler->passes, 1);
  EXPECT_LT(Vector3::Distance(arm.hand->Position(), handler->target), 1e-3f);
  EXPECT_EQ(arm.hand->Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // The target moves; the next pass starts from rest and follows it.
  handler->target = {-0.2f, 0.0f, 0.3f};
  t.Step();
  EXPECT_LT(Vector3::Distance(arm.hand->Position(), handler->target), 1e-3f);

  animator->SetEnabled(false);
  arm.elbow->SetLocalRotation(Quaternion::Euler(40.0f, 0.0f, 0.0f));
  t.Step();
  EXPECT_EQ(arm.elbow->LocalRotation(), Quaternion::Euler(40.0f, 0.0f, 0.0f));
  EXPECT_EQ(handler->passes, 2);
  // Enabled again, the rest pose comes back under the goals.
  animator->SetEnabled(true);
  t.Step();
  EXPECT_LT(Vector3::Distance(arm.hand->Position(), handler->target), 1e-3f);
}

}  // namespace
}  // namespace engine
