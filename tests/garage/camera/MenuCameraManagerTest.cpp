// The garage camera: its orbit switches, the views that allow orbiting, the kept
// horizontal field of view, the sway and the way home to its default pose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "garage/camera/CameraController.h"
#include "garage/camera/MenuCameraManager.h"
#include "garage/camera/OrbitalObjectHandler.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"

namespace garage {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST(MenuCameraManagerTest, TheAuthoredHorizontalFieldOfViewIsKeptOnEveryScreen) {
  struct Case {
    float horizontal;
    int width, height;
    float vertical;
  };
  // The rule is tan(v/2) = tan(h/2) * height / width. For 79.3 degrees on 1920 x 1080 that is
  // 0.829 * 0.5625 = 0.466, which gives about 50 degrees. With no screen size there is no ratio to
  // divide by, so the angle is returned as it is.
  const Case cases[] = {
      {90.0f, 1000, 1000, 90.0f},       // square: the same angle
      {90.0f, 2000, 1000, 53.1301f},    // 2:1: tan(v/2) = tan(45) / 2
      {79.3f, 1920, 1080, 49.9868f},    // the menu's camera on 16:9
      {79.3f, 1080, 1920, 111.6675f},   // the same held upright
      {60.0f, 0, 0, 60.0f},             // no screen yet: as authored
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MenuCameraManager::VerticalFieldOfView(c.horizontal, c.width, c.height), c.vertical, 1e-3f)
        << c.horizontal << " at " << c.width << "x" << c.height;
  }
}

class MenuCameraManagerFixture : public ::testing::Test {
 protected:
  MenuCameraManagerFixture() {
    // Set before the manager is created, because its default field of view depends on the screen's
    // shape.
    engine::Screen::SetSize(1600, 900);
    // Lives to the end of the constructor, so the manager, the views and the rig can be wired to
    // each other before the batch closes.
    engine::AwakeBatch batch;
    GameObject* holder = GameObject::Create("CameraHolder");
    camera = GameObject::Create("MenuCamera", holder->transform());
    camera->transform()->SetLocalPosition({0.0f, 1.0f, -5.0f});
    // Taken as the horizontal angle; the manager turns it into a vertical one for this screen.
    camera->AddComponent<engine::Camera>()->SetFieldOfView(90.0f);
    GameObject* systems = GameObject::Create("Systems");
    views = systems->AddComponent<ScreenViewManager>();
    views->m_cameraHolder = holder->transform();
    garageView = View("Garage");
    otherView = View("Other");
    views->m_defaultView = otherView;
    manager = GameObject::Create("MenuCameraManager", systems->transform())->AddComponent<MenuCameraManager>();
    manager->m_cameraController = camera->AddComponent<CameraController>();
    manager->m_screenViewManager = views;
    manager->m_targetOrbital = 40.0f;
    // Only the garage view allows orbiting, which makes the other view the negative case.
    manager->m_allowedOrbitalModeViews = {engine::Ref<ScreenView>(garageView)};
    rig = GameObject::Create("Rig")->AddComponent<OrbitalObjectHandler>();
    // The rig moves and turns the camera object itself, so while it runs nothing else should place
    // the camera.
    rig->SetPositionHolder(camera->transform());
    rig->SetRotationHolder(camera->transform());
    rig->SetTarget(GameObject::Create("Target")->transform());
    manager->m_orbitalObject = rig;
    manager->m_enterOrbital += [this] { log.push_back("enter"); };
    manager->m_exitOrbital += [this] { log.push_back("exit"); };
  }

  // A view that shows and hides at once.
  struct InstantView : ScreenView {
    // Completes within the same call, so a transition is over when TransitionTo returns and no
    // frames need to be stepped.
    void ShowInternal() override { CompleteAfterShow(); }
    void HideInternal() override { CompleteAfterHide(); }
  };
  ScreenView* View(const char* name) {
    auto* view = GameObject::Create(name)->AddComponent<InstantView>();
    view->SetTarget(GameObject::Create(std::string(name) + "Anchor")->transform());
    return view;
  }
  // "allowed on rig" as three letters: A or -, O or -, R or -.
  std::string State() const {
    std::string s;
    s += manager->IsOrbitalMovementAllowed() ? 'A' : '-';
    s += manager->IsOrbitalMovementEnabled() ? 'O' : '-';
    s += rig->Enabled() ? 'R' : '-';
    return s;
  }
  float FieldOfView() const { return camera->GetComponent<engine::Camera>()->FieldOfView(); }

  engine::test::TestEngine t;
  GameObject* camera = nullptr;
  ScreenViewManager* views = nullptr;
  ScreenView* garageView = nullptr;
  ScreenView* otherView = nullptr;
  MenuCameraManager* manager = nullptr;
  OrbitalObjectHandler* rig = nullptr;
  std::vector<std::string> log;
};

TEST_F(MenuCameraManagerFixture, TheRigRunsOnlyWhileOrbitingIsBothAllowedAndOn) {
  // Half of 90 degrees has a tangent of 1, so the vertical angle is 2 * atan(900 / 1600), about
  // 58.7 degrees; 57.29578 converts from radians.
  EXPECT_NEAR(manager->DefaultFieldOfView(), 2.0f * std::atan(900.0f / 1600.0f) * 57.29578f, 1e-3f);
  EXPECT_NEAR(FieldOfView(), manager->DefaultFieldOfView(), 1e-4f);
  EXPECT_EQ(State(), "---") << "off at the start";

  enum Call { Enable, Allow, Disallow, Disable };
  struct Case {
    const char* name;
    Call call;
    const char* state;
    std::vector<std::string> events;
  };
  // The two switches are independent: disallowing leaves orbiting on, so allowing again enters at
  // once. Events fire only when the combined state changes, which is why repeated calls log
  // nothing.
  const Case cases[] = {
      {"enable", Enable, "-O-", {}},
      {"allow", Allow, "AOR", {"enter"}},
      {"allow again", Allow, "AOR", {}},
      {"disallow", Disallow, "-O-", {"exit"}},
      {"allow", Allow, "AOR", {"enter"}},
      {"disable", Disable, "A--", {"exit"}},
      {"disable again", Disable, "A--", {}},
      {"enable", Enable, "AOR", {"enter"}},
  };
  for (const Case& c : cases) {
    // Each case compares only the events of its own call, while the manager's state carries on
    // from case to case.
    log.clear();
    switch (c.call) {
      case Enable: manager->EnableOrbitalMovement(); break;
      case Allow: manager->AllowOrbitalMovement(); break;
      case Disallow: manager->DisallowOrbitalMovement(); break;
      case Disable: manager->DisableOrbitalMovement(); break;
    }
    EXPECT_EQ(State(), c.state) << c.name;
    EXPECT_EQ(log, c.events) << c.name;
  }
  // The last case left orbiting running, so these frames carry the field of view to
  // m_targetOrbital.
  t.Step(70);
  EXPECT_NEAR(FieldOfView(), 40.0f, 1e-3f) << "orbiting eases to its own field of view over a second";
  manager->DisableOrbitalMovement();
  t.Step(70);
  EXPECT_NEAR(FieldOfView(), manager->DefaultFieldOfView(), 1e-3f) << "and back";
}

TEST_F(MenuCameraManagerFixture, AViewChangeSwitchesOrbitingOffAndAnAllowedViewAllowsItOnceShown) {
  t.Step();
  views->TransitionTo(otherView);
  manager->EnableOrbitalMovement();
  EXPECT_EQ(State(), "-O-") << "the other view does not allow it";

  // Orbiting was on but not allowed. The change first clears it, then the garage, being shown,
  // allows it; hence A without O, and it takes a new enable to start the rig.
  views->TransitionTo(garageView);
  EXPECT_EQ(State(), "A--") << "every change switches it off; the garage, shown at once, allows it";
  manager->EnableOrbitalMovement();
  EXPECT_EQ(State(), "AOR");
  EXPECT_EQ(garageView->state(), ToggleState::Hidden) << "the view steps aside while the camera orbits";
  manager->DisableOrbitalMovement();
  EXPECT_EQ(garageView->state(), ToggleState::Shown) << "and comes back after";
  // Switched on again so that the next change of view has a running rig to stop.
  manager->EnableOrbitalMovement();

  views->TransitionTo(otherView);
  EXPECT_EQ(State(), "---");

  // A view still showing allows orbiting when it has shown, unless the player moved on.
  struct SlowView : ScreenView {
    // Does nothing, so the view stays in the middle of showing until Finish is called.
    void ShowInternal() override {}
    void Finish() { OnShowComplete(); }
  };
  auto* slow = GameObject::Create("Slow")->AddComponent<SlowView>();
  slow->SetTarget(GameObject::Create("SlowAnchor")->transform());
  // Listed as allowed before the transition, so what holds orbiting back is only that the view has
  // not finished showing.
  manager->m_allowedOrbitalModeViews.emplace_back(slow);
  views->TransitionTo(slow);
  EXPECT_EQ(State(), "---");
  slow->Finish();
  EXPECT_EQ(State(), "A--");
}

TEST_F(MenuCameraManagerFixture, OffTheRigTheCameraSwaysAndComesHomeToItsDefaultPose) {
  t.Step();
  // The camera's local position as the fixture sets it, before any rig or sway.
  const Vector3 home(0.0f, 1.0f, -5.0f);
  manager->AllowOrbitalMovement();
  manager->EnableOrbitalMovement();
  t.Step(30);
  EXPECT_GT((camera->transform()->LocalPosition() - home).Magnitude(), 0.5f) << "the rig moved the camera";
  manager->DisableOrbitalMovement();
  t.Step(40);  // the way home takes 0.35 s
  EXPECT_LT((camera->transform()->LocalPosition() - home).Magnitude(), 1e-3f);
  // Then it sways within the largest angles.
  t.Step(200);
  const Vector3 e = camera->transform()->LocalEulerAngles();
  // Euler angles read back from 0 to 360, so a small turn the other way shows as 359.5; this makes
  // it -0.5 for the limit check.
  auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
  EXPECT_LE(std::abs(signedAngle(e.x)), 1.0f + 1e-3f);
  EXPECT_LE(std::abs(signedAngle(e.y)), 1.0f + 1e-3f);
  // Shows that the sway is really running; a camera standing still would also pass the two limits
  // above.
  EXPECT_GT(manager->CurrentSwayPoint().Magnitude(), 0.5f);
}

}  // namespace
}  // namespace garage
