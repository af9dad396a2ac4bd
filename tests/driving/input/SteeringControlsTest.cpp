// The ride HUD's driving controls under injected touches and keys, headless.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driving/car/Car.h"
#include "driving/input/InputCamera.h"
#include "driving/input/SteeringSliderInput.h"
#include "driving/input/SteeringTypeToggle.h"
#include "driving/input/SteeringTypeToggleItem.h"
#include "driving/input/SteeringWheelInput.h"
#include "driving/maps/RideHudLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/application/PauseManager.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving {
namespace {

using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;

// The easing checks multiply their rates by this length, so they hold only while one Step advances
// the time by 1/60 s.
constexpr float kFrame = 1.0f / 60.0f;

// Builds the HUD in a fresh engine with no car in it; the tests read what the controls write
// straight from Car's static fields. Those fields outlive a Hud, so the constructor clears them,
// or a value left by one test would leak into the next.
struct Hud {
  engine::test::TestEngine engine;
  engine::GameObject* root = nullptr;
  Hud() {
    // The car's shared input values, as a new run has them.
    Car::mobileGas = Car::mobileBrake = Car::mobileLeft = Car::mobileRight = 0.0f;
    Car::mobileSliderSteeringInput = Car::mobileWheelSteeringInput = 0.0f;
    Car::mobileCamRotateHorizontal = Car::mobileCamRotateVertical = 0.0f;
    Car::horn = Car::blink = Car::handbrake = false;
    root = RideHudLayout::Build();
    engine.Step();
  }

  // Finds inactive objects too, and gives null for an unknown name or an object without a
  // RectTransform. Centre dereferences the result unchecked, so its name has to exist.
  static engine::RectTransform* Rect(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name, true);
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
  }
  static Vector2 Centre(const char* name) { return Rect(name)->WorldRect().Center(); }
  // Leaves the one named panel active and the other three off; a name that is not in the list
  // switches off all four. The lookup has to include inactive objects, or a panel hidden earlier
  // could not be shown again.
  static void Show(const char* panel) {
    for (const char* p : {"gyroSteeringPanel", "touchSteeringPanel", "sliderSteeringPanel", "wheelSteeringPanel"}) {
      engine::GameObject::Find(p, true)->SetActive(std::string(p) == panel);
    }
  }
  // Posts one event for finger 0 and then runs the frames, so the controls have handled it on
  // return. A gesture needs its calls in the order Began, Moved, Ended.
  void Finger(Vector2 at, TouchPhase phase, int frames = 1) {
    ScriptedInput::Touch(0, at, phase);
    engine.Step(frames);
  }
};

TEST(SteeringControlsTest, EachButtonHoldsItsInputWhilePressed) {
  // A row sets either axis or flag and leaves the other null; a null axis sends the checks to the
  // flag branch, where held is unused.
  struct Case {
    const char* button;
    float* axis;
    float held;
    bool* flag;
  };
  // The headlight button works two flags: horn follows the finger and is checked in the loop,
  // while blink is checked after it.
  const std::vector<Case> cases = {
      {"Gas", &Car::mobileGas, 1.0f, nullptr},          {"Brake", &Car::mobileBrake, -1.0f, nullptr},
      {"Left", &Car::mobileLeft, -1.0f, nullptr},       {"Right", &Car::mobileRight, 1.0f, nullptr},
      {"handbrakeButton", nullptr, 0.0f, &Car::handbrake}, {"headlightButton", nullptr, 0.0f, &Car::horn},
  };
  Hud hud;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const Vector2 at = Hud::Centre(c.button);
    hud.Finger(at, TouchPhase::Began, 2);
    if (c.axis) {
      EXPECT_EQ(*c.axis, c.held);
    } else {
      EXPECT_TRUE(*c.flag);
    }
    hud.Finger(at, TouchPhase::Ended, 2);
    if (c.axis) {
      EXPECT_EQ(*c.axis, 0.0f);
    } else {
      EXPECT_FALSE(*c.flag);
    }
  }
  // The headlight button's flash stays asked for after the finger lifts: the car clears it.
  EXPECT_TRUE(Car::blink);
}

// Show deactivates the panel that the held button sits on. No Ended event and no frame comes in
// between, so the button has to clear its axis while being switched off, or the car would go on
// steering left with nothing to release it.
TEST(SteeringControlsTest, AButtonSwitchedOffWhileHeldLetsGo) {
  Hud hud;
  hud.Finger(Hud::Centre("Left"), TouchPhase::Began);
  ASSERT_EQ(Car::mobileLeft, -1.0f);
  Hud::Show("wheelSteeringPanel");
  EXPECT_EQ(Car::mobileLeft, 0.0f);
}

// The wheel adds up signed angles between successive finger directions, so the finger has to
// travel round in small steps. A single jump of more than half a turn would be read as the shorter
// way round.
TEST(SteeringControlsTest, TheWheelTurnsWithTheFingerUpTo120DegreesAndEasesBackWhenReleased) {
  Hud hud;
  Hud::Show("wheelSteeringPanel");
  hud.engine.Step();
  auto* wheel = engine::GameObject::Find("SteeringWheel")->GetComponent<SteeringWheelInput>();
  const Vector2 centre = Hud::Centre("SteeringWheel");
  const float radius = 150.0f;
  auto around = [&](float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad();
    return centre + Vector2(std::cos(a), std::sin(a)) * radius;
  };

  // A quarter turn clockwise from the right steers right by 90 / 120; anticlockwise, left.
  struct Turn {
    float to;          // degrees around the wheel, from 0 (the right) anticlockwise
    float wheelAngle;  // the wheel's angle then
  };
  for (Turn turn : {Turn{-90.0f, -90.0f}, Turn{90.0f, 90.0f}, Turn{400.0f, 120.0f}, Turn{-400.0f, -120.0f}}) {
    SCOPED_TRACE(turn.to);
    // The previous case ends with the wheel still easing back, for instance at about 75.6 after a
    // turn to 90, so each case needs a restart to begin from the middle.
    wheel->Restart();
    hud.Finger(around(0.0f), TouchPhase::Began);
    const float step = turn.to > 0 ? 10.0f : -10.0f;
    // A turn to 90 makes nine moves, at 10, 20 and so on up to 90. The small margin keeps the last
    // step in despite float rounding.
    for (float a = step; std::fabs(a) <= std::fabs(turn.to) + 1e-3f; a += step) hud.Finger(around(a), TouchPhase::Moved);
    EXPECT_NEAR(wheel->wheelAngle, turn.wheelAngle, 0.05f);
    // The divisor is negative because wheel angles grow anticlockwise while steering input grows
    // to the right.
    EXPECT_NEAR(Car::mobileWheelSteeringInput, turn.wheelAngle / -120.0f, 1e-3f);
    EXPECT_EQ(wheel->transform()->LocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, wheel->wheelAngle));
    // Only the turns of 400 and -400 come here: at the stop the input has to be exactly 1, not
    // merely close to it.
    if (std::fabs(turn.to) > 360.0f) {
      EXPECT_EQ(std::fabs(Car::mobileWheelSteeringInput), 1.0f);
    }

    // Released: no input in the same frame, while the picture turns back at 5 x the frame time.
    float angle = wheel->wheelAngle;
    // The frame of the release already eases once. Five times 1/60 is 1/12, so a wheel at 120 goes
    // to 110 in this frame and to about 100.8 in the next.
    hud.Finger(around(turn.to), TouchPhase::Ended);
    EXPECT_EQ(Car::mobileWheelSteeringInput, 0.0f);
    EXPECT_NEAR(wheel->wheelAngle, angle * (1.0f - 5.0f * kFrame), 1e-3f);
    angle = wheel->wheelAngle;
    hud.engine.Step();
    EXPECT_NEAR(wheel->wheelAngle, angle * (1.0f - 5.0f * kFrame), 1e-3f);
    EXPECT_EQ(wheel->transform()->LocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, wheel->wheelAngle));
  }
}

// Anticlockwise counts as positive and a half turn comes out as +180, not -180. A zero direction,
// as from a finger exactly on the centre, gives 0 and so no turn.
TEST(SteeringWheelInputTest, TheStepIsTheSignedAngleBetweenTheDirections) {
  struct Case {
    Vector2 from, to;
    float degrees;
  };
  for (const Case& c : {Case{{1, 0}, {0, 1}, 90.0f}, Case{{0, 1}, {1, 0}, -90.0f}, Case{{1, 0}, {-1, 0}, 180.0f},
                        Case{{1, 0}, {1, 0}, 0.0f}, Case{{0, 0}, {1, 0}, 0.0f}}) {
    EXPECT_NEAR(SteeringWheelInput::StepAngle(c.from, c.to), c.degrees, 1e-3f) << c.from.x << "," << c.from.y;
  }
}

TEST(SteeringControlsTest, TheSliderSteersWhileHeldAndGlidesBackToTheMiddle) {
  Hud hud;
  Hud::Show("sliderSteeringPanel");
  hud.engine.Step();
  auto* slider = engine::GameObject::Find("SteeringSlider")->GetComponent<engine::Slider>();
  engine::Rect track = Hud::Rect("SteeringSlider")->WorldRect();
  // This point is 80% along the track, right of the middle, where the value is 0. The bound of 0.3
  // below asks only for a clear move to the right, not for an exact mapping from track to value.
  const Vector2 nearRight(track.x + track.width * 0.8f, track.Center().y);
  hud.Finger(nearRight, TouchPhase::Began, 2);
  ASSERT_GT(slider->Value(), 0.3f);
  EXPECT_EQ(Car::mobileSliderSteeringInput, slider->Value());

  hud.Finger(nearRight, TouchPhase::Ended);
  // The input drops to 0 in the frame of the release although the handle has only begun to glide,
  // so the car does not go on steering while the picture catches up.
  EXPECT_EQ(Car::mobileSliderSteeringInput, 0.0f);
  for (int i = 0; i < 3; ++i) {
    const float before = slider->Value();
    hud.engine.Step();
    // Ten times 1/60 is 1/6, so each frame keeps five sixths of the value: 0.6 would become 0.5.
    EXPECT_NEAR(slider->Value(), before * (1.0f - 10.0f * kFrame), 1e-4f);
  }
  // After these few frames the handle is still off the middle, so the exact 0 below comes from
  // Restart.
  slider->transform()->gameObject()->GetComponent<SteeringSliderInput>()->Restart();
  EXPECT_EQ(slider->Value(), 0.0f);
}

TEST(SteeringControlsTest, DraggingOnTheViewAreaTurnsTheCameraByTheScreensShareAndEasesBack) {
  Hud hud;
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  const Vector2 start(w * 0.5f, h * 0.7f);
  hud.Finger(start, TouchPhase::Began);
  // The turn depends on the share of the screen crossed, not on pixels: at 360 degrees for the
  // full width and 200 for the full height, a quarter of the width gives 90 and a tenth of the
  // height 20.
  hud.Finger(start + Vector2(w / 4.0f, h / 10.0f), TouchPhase::Moved);
  EXPECT_NEAR(Car::mobileCamRotateHorizontal, 90.0f, 1e-3f);
  EXPECT_NEAR(Car::mobileCamRotateVertical, 20.0f, 1e-3f);
  EXPECT_TRUE(InputCamera::rotating);
  hud.engine.Step(5);  // the finger rests: the view holds
  EXPECT_NEAR(Car::mobileCamRotateHorizontal, 90.0f, 1e-3f);
  // A second drag goes on from where the first left the view.
  hud.Finger(start + Vector2(w / 4.0f, h / 10.0f), TouchPhase::Ended);
  hud.Finger(start, TouchPhase::Began);
  // The view may have started to ease back in the frame that ended the first drag, so the base is
  // read here instead of being taken as 90.
  const float from = Car::mobileCamRotateHorizontal;
  hud.Finger(start - Vector2(w / 8.0f, 0.0f), TouchPhase::Moved);
  EXPECT_NEAR(Car::mobileCamRotateHorizontal, from - 45.0f, 1e-3f);

  hud.Finger(start - Vector2(w / 8.0f, 0.0f), TouchPhase::Ended, 2);
  const float yaw = Car::mobileCamRotateHorizontal, pitch = Car::mobileCamRotateVertical;
  hud.engine.Step();
  // Yaw and pitch ease at different rates, 3 and 4 times the frame time: a yaw of 40 would go to
  // 38 in one frame, and a pitch of 15 to 14.
  EXPECT_NEAR(Car::mobileCamRotateHorizontal, yaw * (1.0f - 3.0f * kFrame), 1e-3f);
  EXPECT_NEAR(Car::mobileCamRotateVertical, pitch * (1.0f - 4.0f * kFrame), 1e-3f);
  EXPECT_FALSE(InputCamera::rotating);

  // A drag that starts below the area and moves into it does not turn the view.
  auto* area = engine::GameObject::Find("InputCamera")->GetComponent<InputCamera>();
  // The view is still easing back from the second drag. Without this reset the checks for exactly
  // 0 could not tell a wrong turn from what is left of that easing.
  area->Reset();
  hud.Finger({w * 0.5f, h * 0.2f}, TouchPhase::Began);
  // The first drag began at this height, so the finger is now inside the area; what counts is
  // where the touch began.
  hud.Finger({w * 0.8f, h * 0.7f}, TouchPhase::Moved);
  hud.Finger({w * 0.9f, h * 0.8f}, TouchPhase::Moved);
  EXPECT_EQ(Car::mobileCamRotateHorizontal, 0.0f);
  EXPECT_FALSE(InputCamera::rotating);
}

TEST(SteeringControlsTest, TheDesktopCameraKeysActOncePerPress) {
  Hud hud;
  auto* area = engine::GameObject::Find("InputCamera")->GetComponent<InputCamera>();
  // Left Command held for several frames switches fixed rotation once.
  ScriptedInput::HoldKey(engine::KeyCode::LeftCommand);
  // If each held frame switched the mode, six of them would leave it off as it was, so finding it
  // on shows that only the press counts.
  hud.engine.Step(6);
  ScriptedInput::ReleaseKey(engine::KeyCode::LeftCommand);
  hud.engine.Step();
  ASSERT_TRUE(area->m_fixedRotation);
  // With fixed rotation, held arrows move where the view settles by one step.
  ScriptedInput::HoldKey(engine::KeyCode::RightArrow);
  hud.engine.Step(30);
  ScriptedInput::ReleaseKey(engine::KeyCode::RightArrow);
  // The target has to be exactly one step after 30 held frames. The view itself only eases towards
  // it, so the next checks ask just that it has moved and not gone past.
  EXPECT_EQ(area->_targetHorRot, InputCamera::kKeyYawStep);
  EXPECT_GT(Car::mobileCamRotateHorizontal, 0.0f);
  EXPECT_LE(Car::mobileCamRotateHorizontal, InputCamera::kKeyYawStep);
  ScriptedInput::HoldKey(engine::KeyCode::UpArrow);
  hud.engine.Step(30);
  ScriptedInput::ReleaseKey(engine::KeyCode::UpArrow);
  hud.engine.Step();
  EXPECT_EQ(Car::mobileCamRotateVertical, InputCamera::kKeyPitchStep);
  // Off again, the view eases back to straight ahead.
  ScriptedInput::PressKey(engine::KeyCode::RightControl);
  hud.engine.Step(2);
  // Right Control works the same switch as Left Command, so one press of it turns the mode off.
  EXPECT_FALSE(area->m_fixedRotation);
  // At the 5% a frame measured in the drag test, 300 frames leave far less than a millionth of the
  // angle, well inside the tolerance.
  hud.engine.Step(300);
  EXPECT_NEAR(Car::mobileCamRotateHorizontal, 0.0f, 1e-2f);
}

TEST(SteeringControlsTest, TheTypePanelHighlightsTheStoredTypeAndStoresTheChoice) {
  Hud hud;
  engine::GameObject* panel = engine::GameObject::Find("SteeringTypePanel", true);
  auto* toggle = panel->GetComponent<SteeringTypeToggle>();
  ASSERT_FALSE(engine::PlayerPrefs::HasKey("steeringType"));
  panel->SetActive(true);
  hud.engine.Step();
  // Returns the indices of all highlighted items, so that none or two highlighted at once fails
  // the comparison as well. On the way it checks that a button is enlarged to 1.1 exactly when its
  // frame is shown.
  auto selected = [&] {
    std::vector<int> shown;
    for (std::size_t i = 0; i < toggle->_steeringTypeToggleItems.size(); ++i) {
      const bool frame = toggle->_steeringTypeToggleItems[i]->_selectFrame->gameObject()->ActiveSelf();
      const float scale = toggle->steeringTypeButtons[i]->transform()->LocalScale().x;
      EXPECT_EQ(scale, frame ? 1.1f : 1.0f) << i;
      if (frame) shown.push_back(static_cast<int>(i));
    }
    return shown;
  };
  EXPECT_EQ(selected(), std::vector<int>{1});  // buttons, with nothing stored
  // A type is its index in names. Type 1 is left out because it is highlighted already, so tapping
  // it would show no change.
  for (int type : {3, 0, 2}) {
    const char* names[] = {"steerTilt", "steerButtons", "steerSlider", "steerWheel"};
    hud.Finger(Hud::Centre(names[type]), TouchPhase::Began);
    hud.Finger(Hud::Centre(names[type]), TouchPhase::Ended, 2);
    // No type has the value -9, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("steeringType", -9), type);
    EXPECT_EQ(selected(), std::vector<int>{type});
    EXPECT_EQ(toggle->currentSterringType, type);
  }
}

// In a ride: the steering button pauses it under the type panel; the panel's confirm
// button hands the chosen type to the scene's UIManager and the ride goes on with it.
TEST(SteeringControlsTest, TheConfirmButtonResumesTheRideWithTheChosenType) {
  testing::CarTestRide ride(7, 0);
  Car& car = *ride.car;
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !car.firstStart; }, 600));
  // Press and release fall in different frames, and the centre is looked up at the moment of the
  // tap. Only Hud's static lookup is used, because the ride brings its own engine.
  auto tap = [&](const char* name) {
    const Vector2 at = Hud::Centre(name);
    ScriptedInput::Touch(0, at, TouchPhase::Began);
    ride.engine.Step();
    ScriptedInput::Touch(0, at, TouchPhase::Ended);
    ride.engine.Step(2);
  };
  tap("steeringButton");
  ASSERT_TRUE(car.SteeringTypePanel->ActiveSelf());
  EXPECT_FALSE(car.MainPanel->ActiveSelf());
  EXPECT_TRUE(framework::PauseManager::IsPaused());

  tap("steerWheel");
  tap("steeringConfirmButton");
  EXPECT_FALSE(car.SteeringTypePanel->ActiveSelf());
  EXPECT_EQ(car.steeringType, 3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("steeringType", -9), 3);
  // The choice has to be in place right after the tap, but the pause may last longer, so up to 600
  // frames, 10 s, are allowed for it to end.
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !framework::PauseManager::IsPaused(); }, 600));
  EXPECT_TRUE(car.MainPanel->ActiveSelf());
  EXPECT_TRUE(car.wheelSteeringPanel->ActiveSelf());
  EXPECT_FALSE(car.touchSteeringPanel->ActiveSelf());
}

}  // namespace
}  // namespace driving
