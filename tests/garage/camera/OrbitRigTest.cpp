// The orbit rig, the drag input that turns it and the camera sway.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "framework/input/TouchesCache.h"
#include "garage/camera/CameraSway.h"
#include "garage/camera/OrbitalObjectHandler.h"
#include "garage/camera/OrbitalObjectPoint.h"
#include "garage/camera/SimpleDragInputSender.h"

namespace garage {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Sets the clamp state before any angle is written, so the first SetLocalAngularOffset already
// runs under it. The tests build their TestEngine before calling this.
OrbitalObjectHandler* Rig(bool clamp) {
  auto* rig = GameObject::Create("Rig")->AddComponent<OrbitalObjectHandler>();
  rig->SetClampAngleState(clamp);
  return rig;
}

// Compares the plain numbers, not angles modulo 360: 350 against -10 fails. That is what lets the
// tests tell a wrapped angle from an unwrapped one.
void ExpectAngles(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Each row gets a new rig, a start pose, at most one disable and enable, and a single HandleInput.
// The row with 350 fixes the order of the two steps: wrapping first gives -10, which is within the
// bounds, while clamping first would give 45.
TEST(OrbitRigTest, InputTurnsTheAnglesWrappedThenClamped) {
  engine::test::TestEngine t;
  struct Case {
    const char* what;
    bool clamp;
    Vector3 start;
    bool keptOverDisable;  // the angles come back from a disable as Euler angles in [0, 360)
    Vector3 input;         // x yaws, y pitches
    Vector3 expected;
  };
  // Worked sums: yaw 179 + 2 = 181 wraps to -179; pitch 40 + 10 = 50 is cut to 45; -40 - 30 = -70
  // is raised to -45; unclamped 170 + 20 = 190 wraps to -170.
  const Case cases[] = {
      {"yaw passes 180 without a jump", false, {0, 179, 0}, false, {2, 0, 0}, {0, -179, 0}},
      {"yaw is free with clamping on", true, {0, 179, 0}, false, {2, 0, 0}, {0, -179, 0}},
      {"pitch stops at the upper bound", true, {40, 0, 0}, false, {0, 10, 0}, {45, 0, 0}},
      {"pitch stops at the lower bound", true, {-40, 0, 0}, false, {0, -30, 0}, {-45, 0, 0}},
      {"a kept pitch of 350 is -10, not the upper bound", true, {-10, 0, 0}, true, {0, 0, 0}, {-10, 0, 0}},
      {"without clamping pitch wraps", false, {170, 0, 0}, false, {0, 20, 0}, {-170, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrbitalObjectHandler* rig = Rig(c.clamp);
    rig->SetLocalAngularOffset(c.start);
    if (c.keptOverDisable) {
      rig->m_keepRotationWhenDisabled = true;
      rig->SetTarget(GameObject::Create("Target")->transform());
      rig->SetEnabled(false);
      rig->SetEnabled(true);
      // Proves that the row really starts from 350. Without this check it would also pass if the
      // angle had stayed at -10 all along.
      ASSERT_NEAR(rig->LocalAngularOffset().x, 350.0f, 1e-3f);
    }
    // For the kept row the input is zero, so the change from 350 to -10 comes from the wrapping
    // alone.
    rig->HandleInput(c.input);
    ExpectAngles(rig->LocalAngularOffset(), c.expected);
  }
}

TEST(OrbitRigTest, SettersWrapClampAndFollowTheBounds) {
  engine::test::TestEngine t;
  OrbitalObjectHandler* rig = Rig(false);
  // -190 + 360 = 170, and 540 - 720 = -180. A half turn therefore ends as -180 and not as 180.
  rig->SetLocalAngularOffset({-190, 540, 10});
  ExpectAngles(rig->LocalAngularOffset(), {170, -180, 10});
  rig->SetClampAngleState(true);
  ExpectAngles(rig->LocalAngularOffset(), {45, -180, 0});  // switching clamping on clamps at once
  // The stored pitch of 45 is pulled down to 30 at once, with no input needed. A yaw bound of 181
  // lies outside the wrapped range, so it leaves yaw free.
  rig->SetMaxAngles({30, 181, 0});
  ExpectAngles(rig->LocalAngularOffset(), {30, -180, 0});
  // -30 is still inside the old lower bound of -45, so the value is stored unchanged and the next
  // setter is what raises it.
  rig->SetLocalAngularOffset({-30, 0, 0});
  rig->SetMinAngles({-20, -181, 0});
  EXPECT_NEAR(rig->LocalAngularOffset().x, -20.0f, 1e-3f) << "raised to a new lower bound";
  rig->SetOrbitingMode(3);
  EXPECT_EQ(rig->orbitingMode(), OrbitingMode::Smoothed) << "3 is no mode";
  // A number in range does switch the mode, so the check before this one cannot pass merely
  // because the setter ignores its argument.
  rig->SetOrbitingMode(2);
  EXPECT_EQ(rig->orbitingMode(), OrbitingMode::DoublyLerped);
  // The lower end belongs to the range: -540 + 360 = -180 stays there, while 359 - 360 gives -1.
  EXPECT_NEAR(OrbitalObjectHandler::WrapAngle(-540.0f), -180.0f, 1e-4f);
  EXPECT_NEAR(OrbitalObjectHandler::WrapAngle(359.0f), -1.0f, 1e-4f);
}

TEST(OrbitRigTest, TheHoldersEaseToThePoseOnTheSphereAndKeepTheLastPoseWithoutATarget) {
  engine::test::TestEngine t;
  OrbitalObjectHandler* rig = Rig(true);
  GameObject* target = GameObject::Create("Car");
  target->transform()->SetPosition({0, 1, 0});
  GameObject* camera = GameObject::Create("Camera");
  // One transform serves as both holders, so a single position shows where the rig has put the
  // camera.
  rig->SetPositionHolder(camera->transform());
  rig->SetRotationHolder(camera->transform());
  rig->SetTarget(target->transform());
  rig->SetOffset(4.0f);
  // Fixed reaches the pose within one step, which allows the tight tolerance below; the eased
  // modes need more steps.
  rig->SetOrbitingMode(OrbitingMode::Fixed);
  t.Step();
  // Behind the target, looking forward at it.
  EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), {0, 1, -4}), 0.0f, 1e-3f);
  rig->HandleInput({90, 0, 0});  // a quarter turn of yaw: from the left side
  t.Step();
  EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), {-4, 1, 0}), 0.0f, 1e-3f);

  // A straight line from (-4, 1, 0) to (0, 1, -4) would pass the target at about 2.83 in the
  // middle, well below the 3.4 that the tolerance allows. Staying near 4 means the camera goes
  // round the target and not past it.
  rig->SetOrbitingMode(OrbitingMode::DoublyLerped);
  rig->HandleInput({-90, 0, 0});
  for (int i = 0; i < 5; ++i) {
    t.Step();
    EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), {0, 1, 0}), 4.0f, 0.6f) << "near the sphere";
  }
  rig->SetOrbitingMode(OrbitingMode::Smoothed);
  t.Step(600);
  EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), {0, 1, -4}), 0.0f, 1e-2f);

  // Without a target the holders keep easing to the last expected pose.
  rig->SetTarget(nullptr);
  // The camera is thrown far off first. If it were left at the old pose, the check would pass even
  // for a rig that had stopped moving its holders.
  camera->transform()->SetPosition({10, 10, 10});
  t.Step(600);
  EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), {0, 1, -4}), 0.0f, 1e-2f);
}

TEST(OrbitRigTest, ATargetsPointOverridesTheFlaggedSettings) {
  engine::test::TestEngine t;
  OrbitalObjectHandler* rig = Rig(false);
  GameObject* seat = GameObject::Create("Seat");
  auto* point = seat->AddComponent<OrbitalObjectPoint>();
  // Of the values set here, the rig takes over just those flagged. Pitch 60 therefore stops at the
  // rig's own 45, and yaw 20 is not cut to the point's 10.
  point->m_overrides = OrbitalObjectPoint::TargetOffset | OrbitalObjectPoint::ClampAngles |
                       OrbitalObjectPoint::LocalAngularOffset;
  point->m_targetOffset = 0.01f;
  point->m_clampAngles = true;
  point->m_maxAngles = {10, 10, 0};  // not flagged: stays the rig's
  point->m_localAngularOffset = {60, 20, 0};
  rig->SetTarget(seat->transform());
  EXPECT_FLOAT_EQ(rig->Offset(), 0.01f);
  EXPECT_TRUE(rig->clampAngles());
  ExpectAngles(rig->LocalAngularOffset(), {45, 20, 0});
  // Written straight to the field so that a second application of the point would be visible: it
  // would put 0.01 back.
  rig->m_offset = 3.0f;
  rig->SetTarget(seat->transform());
  EXPECT_FLOAT_EQ(rig->Offset(), 3.0f) << "the same target again changes nothing";
}

// Collects what the sender raises. The touch cache and the event system are made before the
// sender, and the first frame is stepped and its output dropped, so a test begins with an empty
// list.
class DragInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* systems = GameObject::Create("Systems");
    systems->AddComponent<framework::TouchesCache>();
    engine::EventSystem::EnsureExists();
    sender = GameObject::Create("Drag")->AddComponent<SimpleDragInputSender>();
    sender->m_dragDelta += [this](Vector3 v) { sent.push_back(v); };
    t.Step();
    sent.clear();
  }

  engine::test::TestEngine t;
  SimpleDragInputSender* sender = nullptr;
  std::vector<Vector3> sent;
};

TEST_F(DragInputTest, MouseDragsAreScaledByTheScreenWidthTouchesSendPixels) {
  engine::Screen::SetSize(1200, 600);
  engine::ScriptedInput::SetMousePosition({100, 100});
  // Steps once with the button up, so the press that follows starts at a known position and no
  // earlier movement counts as a drag.
  t.Step();
  engine::ScriptedInput::HoldMouseButton(0);
  t.Step();  // down: the position is recorded
  EXPECT_TRUE(sent.empty());
  engine::ScriptedInput::SetMousePosition({200, 130});
  t.Step();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(sent[0].x, 10.0f, 1e-4f) << "100 pixels over a 1200-pixel screen";
  // The height is scaled by the width too: 100 pixels give 10, so 30 give 3. Dividing by the
  // height of 600 would give 6.
  EXPECT_NEAR(sent[0].y, 3.0f, 1e-4f);
  t.Step();
  EXPECT_EQ(sent.size(), 1u) << "no movement, nothing sent";

  // A selected interface element keeps the drag from the camera.
  engine::EventSystem::current()->SetSelectedGameObject(sender->gameObject());
  engine::ScriptedInput::SetMousePosition({300, 130});
  t.Step();
  EXPECT_EQ(sent.size(), 1u);
  // Selection and button are both cleared, so neither can block the touch below or add to it.
  engine::EventSystem::current()->SetSelectedGameObject(nullptr);
  engine::ScriptedInput::ReleaseMouseButton(0);
  t.Step();

  sender->m_inputScale = {2, 1, 1};
  engine::ScriptedInput::Touch(0, {50, 50}, engine::TouchPhase::Began);
  t.Step();
  // Drops anything sent for the frame in which the touch began, so the count below is that of the
  // move alone.
  sent.clear();
  engine::ScriptedInput::Touch(0, {80, 40}, engine::TouchPhase::Moved);
  t.Step();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(sent[0].x, 60.0f, 1e-4f) << "30 pixels, scaled by 2";
  EXPECT_NEAR(sent[0].y, -10.0f, 1e-4f);
}

TEST_F(DragInputTest, AHorizontalAxisAloneSendsItsNegativeEachFrame) {
  engine::ScriptedInput::SetAxis("Horizontal", 1.0f);
  // Thirty frames let the axis build up. It is read after the last step, so it belongs to the same
  // frame as the last value sent.
  t.Step(30);
  ASSERT_FALSE(sent.empty());
  const float h = engine::Input::GetAxis("Horizontal");
  ASSERT_GT(h, 0.0f);
  EXPECT_NEAR(sent.back().x, -h, 1e-5f);
  EXPECT_EQ(sent.back().y, 0.0f);
  EXPECT_EQ(sent.back().z, 0.0f);
}

TEST(CameraSwayTest, EachPointSwingsIntoTheOtherHalfFromTheLast) {
  engine::test::TestEngine t;
  // A fixed seed makes the sequence repeatable, so a failure can be reproduced.
  engine::Random::InitState(11);
  Vector2 point{1, 0};
  for (int i = 0; i < 200; ++i) {
    const Vector2 next = CameraSway::NextPoint(point, {1, 1, 0});
    // A dot product of zero or less means a turn of at least 90 degrees from the last point; the
    // small allowance is for rounding. Each result becomes the next start, so the rule is checked
    // along a chain of 200 points.
    EXPECT_LE(Vector2::Dot(next, point), 1e-6f);
    EXPECT_NEAR(next.Magnitude(), 1.0f, 1e-4f) << "on the edge of the largest angles";
    point = next;
  }
}

}  // namespace
}  // namespace garage
