// The damped follow camera that watches the thrown driver, its pelvis follower,
// and the slowly turning sky.

#include <gtest/gtest.h>

#include <memory>

#include "driving/camera/SmoothFollowScript.h"
#include "driving/camera/Sky.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestEngine.h"

namespace driving {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

TEST(SmoothFollowScriptTest, ItClosesOnThePointBehindTheTargetByTheDampedShareAndNeverSinksBelowIt) {
  engine::test::TestEngine t;
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  auto* follow = eye->AddComponent<SmoothFollowScript>();
  EXPECT_EQ(follow->camera(), eye->GetComponent<engine::Camera>());
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPositionAndRotation({10.0f, 2.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));

  // Without a target it stays where it is.
  t.Step(3);
  EXPECT_EQ(eye->transform()->Position(), Vector3::Zero());

  follow->SetDistance(4.0f)->SetHeight(1.0f)->SetxValue(0.0f)->SetPosDelta(0.0f, 0.5f, 0.0f)->FreezeZRot();
  follow->SetTarget(target->transform());
  t.Step();
  const float share = engine::Mathf::Clamp01(engine::Time::DeltaTime() * 5.0f);
  // Behind a target facing +x: 4 along -x, 1 up, and the position delta.
  const Vector3 wanted(6.0f, 3.5f, 0.0f);
  // The damped share of the way there, raised to the target's height at once.
  const Vector3 first(6.0f * share, 2.0f, 0.0f);
  EXPECT_LT(Vector3::Distance(eye->transform()->Position(), first), 1e-4f);
  t.Step(300);
  EXPECT_LT(Vector3::Distance(eye->transform()->Position(), wanted), 1e-3f);
  // Looking at the target, level.
  EXPECT_GT(Vector3::Dot(eye->transform()->Forward(), (target->transform()->Position() - wanted).Normalized()), 0.999f);
  EXPECT_NEAR(eye->transform()->EulerAngles().z, 0.0f, 1e-3f);

  // The target below the clamp height: the camera stays at the clamp.
  target->transform()->SetPosition({10.0f, -20.0f, 0.0f});
  follow->SetClampYPos(-2.0f)->SetPosDelta(0.0f, 0.0f, 0.0f);
  t.Step(400);
  EXPECT_NEAR(eye->transform()->Position().y, -2.0f, 1e-2f);

  follow->SetTarget(nullptr);
  const Vector3 parked = eye->transform()->Position();
  t.Step(5);
  EXPECT_EQ(eye->transform()->Position(), parked);
}

TEST(SkyTest, TheSkyTurnsOneWayAtBetweenItsTwoSpeeds) {
  engine::test::TestEngine t;
  auto skybox = std::make_shared<engine::Material>("Skybox");
  engine::RenderSettings::SetSkybox(skybox);
  auto* sky = GameObject::Create("Sun")->AddComponent<Sky>();
  t.Step();
  ASSERT_TRUE(sky->k == 1 || sky->k == -1);
  float before = skybox->GetFloat("_Rotation");
  for (int i = 0; i < 20; ++i) {
    t.Step();
    const float step = (skybox->GetFloat("_Rotation") - before) * static_cast<float>(sky->k);
    const float dt = engine::Time::DeltaTime();
    EXPECT_GE(step, dt * 1.0f - 1e-5f);
    EXPECT_LE(step, dt * 1.1f + 1e-5f);
    before = skybox->GetFloat("_Rotation");
  }
}

}  // namespace
}  // namespace driving
