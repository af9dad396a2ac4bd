/*
 * Checks how keyboard, gamepad, touch, mouse, tilt, scripted and custom sources become per-frame
 * input. Tests hand SDL events to Input::HandleEvent or values to ScriptedInput, then call Step,
 * which gathers them into the state that the getters read. Edges such as down and up therefore
 * belong to one frame, and the number of steps between feeding and reading matters. Key, button
 * and axis names come from the input settings, which some tests replace with broken ones.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// The event starts zeroed so that fields a test does not set hold no stray values.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, measured from the top left.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event PadAxisEvent(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  // Each axis event carries the same device id, so the events count as one gamepad.
  e.caxis.which = 7;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

struct KeyEdges {
  bool held, down, up;
};

KeyEdges Edges(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }

// The frame number only labels the failure message; the caller does the stepping.
void ExpectEdges(KeyCode key, KeyEdges expected, int frame) {
  auto got = Edges(key);
  EXPECT_EQ(got.held, expected.held) << "held, frame " << frame;
  EXPECT_EQ(got.down, expected.down) << "down, frame " << frame;
  EXPECT_EQ(got.up, expected.up) << "up, frame " << frame;
}

TEST(InputKeys, DownAndUpLastExactlyOneFrameEach) {
  test::TestEngine t;
  // The event only shows in the getters after the following Step.
  Input::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_x));
  t.Step();
  ExpectEdges(KeyCode::X, {true, true, false}, 1);
  t.Step();
  ExpectEdges(KeyCode::X, {true, false, false}, 2);
  Input::HandleEvent(KeyEvent(SDL_KEYUP, SDLK_x));
  t.Step();
  ExpectEdges(KeyCode::X, {false, false, true}, 3);
  t.Step();
  ExpectEdges(KeyCode::X, {false, false, false}, 4);
}

TEST(InputKeys, TheBackKeyArrivesAsEscape) {
  test::TestEngine t;
  Input::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  t.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// Both events arrive before one Step. The release is put off to frame 2, because handling both at
// once would lose the press for code that polls once per frame.
TEST(InputKeys, ATapBetweenTwoFramesStillHoldsForOneFrame) {
  test::TestEngine t;
  Input::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RCTRL));
  Input::HandleEvent(KeyEvent(SDL_KEYUP, SDLK_RCTRL));
  t.Step();
  ExpectEdges(KeyCode::RightControl, {true, true, false}, 1);
  t.Step();
  ExpectEdges(KeyCode::RightControl, {false, false, true}, 2);
}

TEST(InputKeys, ScriptedPressesReadLikeTheKeyboard) {
  test::TestEngine t;
  // PressKey lasts a single frame and releases itself, whereas HoldKey below stays down until
  // ReleaseKey.
  ScriptedInput::PressKey(KeyCode::Keypad4);
  t.Step();
  ExpectEdges(KeyCode::Keypad4, {true, true, false}, 1);
  t.Step();
  ExpectEdges(KeyCode::Keypad4, {false, false, true}, 2);

  ScriptedInput::HoldKey(KeyCode::LeftCommand);
  t.Step(3);
  // LeftCommand and LeftMeta are two names for the same key, so holding one reads as the other.
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftMeta));
  ScriptedInput::ReleaseKey(KeyCode::LeftCommand);
  t.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftMeta));
}

TEST(InputKeys, KeyNamesOfTheSettings) {
  EXPECT_EQ(ParseKeyCode("UpArrow"), KeyCode::UpArrow);
  EXPECT_EQ(ParseKeyCode("Z"), KeyCode::Z);
  EXPECT_EQ(ParseKeyCode("Alpha7"), KeyCode::Alpha7);
  EXPECT_EQ(ParseKeyCode("Keypad8"), KeyCode::Keypad8);
  EXPECT_EQ(ParseKeyCode("F12"), KeyCode::F12);
  EXPECT_EQ(ParseKeyCode("LeftCommand"), KeyCode::LeftMeta);
  // Names are case-sensitive, function keys run from F1 to F12, and Alpha and Keypad take exactly
  // one digit in these cases.
  for (const char* bad : {"", "z", "F13", "F0", "Alpha10", "Keypad", "Uparrow"}) {
    EXPECT_FALSE(ParseKeyCode(bad)) << bad;
  }
}

// The shipped settings: "Horizontal" on the arrows with sensitivity and gravity 3 and
// snapping, and on the left stick with a dead zone of 0.19. A frame is 1/60 s.
TEST(InputAxes, KeyAxesRampWithSensitivityFallWithGravityAndSnapOnReversal) {
  test::TestEngine t;
  ScriptedInput::HoldKey(KeyCode::RightArrow);
  // Each frame adds 3/60 = 0.05, so ten frames reach 0.5 and twenty reach the limit of 1. The raw
  // value skips the ramp.
  t.Step(10);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  t.Step(10);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  ScriptedInput::ReleaseKey(KeyCode::RightArrow);
  // Gravity takes off 0.05 per frame: 1 - 5 * 0.05 = 0.75.
  t.Step(5);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.75f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

  // Reversing starts from 0 rather than sliding through the old direction.
  ScriptedInput::HoldKey(KeyCode::A);
  // The value snaps from 0.75 to 0 and then moves one frame's 0.05 the other way. Without the snap
  // it would read 0.70.
  t.Step();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
}

TEST(InputAxes, GamepadAxesFollowAtOnceOutsideTheirDeadZone) {
  test::TestEngine t;
  // 3000 of 32767 is about 0.09, inside the 0.19 dead zone. SDL reports a stick pushed up as
  // negative, so the vertical axis is inverted, and the left trigger gives a negative brake value.
  struct Case {
    SDL_GameControllerAxis axis;
    Sint16 value;
    const char* name;
    float expected;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 3000, "Horizontal", 0.0f},       // inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, -32767, "Horizontal", -1.0f},
      {SDL_CONTROLLER_AXIS_RIGHTY, -32767, "RightStickV", 1.0f},   // pushed up
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "inputBrake", -1.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "inputGas", 1.0f},
  };
  // The rows share one engine, so the step from 1 to -1 in a single frame also shows that pad axes
  // are not ramped.
  for (const auto& c : cases) {
    Input::HandleEvent(PadAxisEvent(c.axis, c.value));
    t.Step();
    EXPECT_NEAR(Input::GetAxis(c.name), c.expected, 1e-4f) << c.name << " " << c.value;
  }
  EXPECT_EQ(Input::GamepadCount(), 1);
}

TEST(InputAxes, ScriptedAndSourceValuesAreSmoothedLikeTheAxis) {
  test::TestEngine t;
  // Set once, the value holds over the steps and is ramped like a held key: ten frames at 0.05
  // give 0.5.
  ScriptedInput::SetAxis("Horizontal", 1.0f);
  t.Step(10);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);

  // The source is asked for its values again on every frame. Once it is removed, the axis drops to
  // 0 and the button reports its release.
  struct Autopilot : IInputSource {
    void Feed(InputFeed& feed) override {
      feed.SetAxis("inputGas", 0.6f);
      feed.HoldButton("handbrake");
    }
  } autopilot;
  Input::AddSource(&autopilot);
  t.Step();
  EXPECT_NEAR(Input::GetAxis("inputGas"), 0.6f, 1e-6f);
  EXPECT_TRUE(Input::GetButtonDown("handbrake"));
  // Input was given the address of a local, so the source is removed before that object goes out
  // of scope.
  Input::RemoveSource(&autopilot);
  t.Step();
  EXPECT_EQ(Input::GetAxis("inputGas"), 0.0f);
  EXPECT_TRUE(Input::GetButtonUp("handbrake"));
}

TEST(InputAxes, AFailingSourceIsLoggedAndTheOthersGoOn) {
  test::TestEngine t;
  struct Broken : IInputSource {
    void Feed(InputFeed&) override { throw std::runtime_error("no road"); }
  } broken;
  Input::AddSource(&broken);
  // Another source is active in the same frame, to show that the exception does not keep its
  // button from registering.
  ScriptedInput::HoldButton("Horn");
  t.Step();
  EXPECT_TRUE(t.HasLog("no road", LogType::Error));
  EXPECT_TRUE(Input::GetButton("Horn"));
  Input::RemoveSource(&broken);
}

TEST(InputAxes, UnknownNamesAnswerNothingAndAreReportedOnce) {
  test::TestEngine t;
  t.Step();
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  // One error for the axis, although it was read twice, and one for the button.
  EXPECT_EQ(t.CountLogs(LogType::Error), 2);
}

TEST(InputAxes, MalformedSettingsAreLoggedAndLeaveNoAxes) {
  test::TestEngine t;
  auto folder = t.DataPath() / "assets";
  std::filesystem::create_directories(folder);
  // The file must be complete before Resources is pointed at the folder; the temporary stream
  // closes at the end of the statement.
  std::ofstream(folder / "InputSettings.json") << R"({"axes": [{"name": "Horizontal", "positive": "Rightish"}]})";
  Resources::Reset(folder);
  // "Rightish" is not a key name, so the settings are rejected as a whole and even the familiar
  // axis reads 0.
  t.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(t.HasLog("Rightish", LogType::Error));
}

TEST(InputAxes, NumbersThatDoNotFitKeepTheirDefaultsAndOversizedListsAreRefused) {
  test::TestEngine t;
  // 1e300 does not fit a float, so sensitivity falls back to 3 while the valid gravity of 2 is
  // kept. A numeric 1 is not accepted as a boolean, which leaves snap false.
  auto settings = nlohmann::json::parse(
      R"({"axes": [{"name": "Horizontal", "positive": "D", "sensitivity": 1e300, "gravity": 2, "snap": 1}]})")
                      .get<InputSettings>();
  ASSERT_EQ(settings.axes.size(), 1u);
  EXPECT_EQ(settings.axes[0].sensitivity, 3.0f);
  EXPECT_EQ(settings.axes[0].gravity, 2.0f);
  EXPECT_FALSE(settings.axes[0].snap);
  EXPECT_TRUE(t.HasLog("axis \"Horizontal\": field 'sensitivity' 1e+300 is out of range", LogType::Error));

  nlohmann::json many = {{"buttons", nlohmann::json::array()}};
  // 257 entries are too many. The list is refused with an exception instead of being cut short.
  for (int i = 0; i < 257; ++i) many["buttons"].push_back({{"name", "B" + std::to_string(i)}});
  EXPECT_THROW(many.get<InputSettings>(), std::length_error);
}

// The same down, held and up edges must come out whichever device drives the named button: the C
// key, the pad's start button or a script.
TEST(InputButtons, NamedButtonsHaveEdgesFromKeysPadsAndScripts) {
  test::TestEngine t;
  Input::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_c));
  t.Step();
  EXPECT_TRUE(Input::GetButtonDown("Camera"));
  t.Step();
  EXPECT_TRUE(Input::GetButton("Camera"));
  EXPECT_FALSE(Input::GetButtonDown("Camera"));
  Input::HandleEvent(KeyEvent(SDL_KEYUP, SDLK_c));
  t.Step();
  EXPECT_TRUE(Input::GetButtonUp("Camera"));

  SDL_Event start{};
  start.type = SDL_CONTROLLERBUTTONDOWN;
  start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Input::HandleEvent(start);
  t.Step();
  EXPECT_TRUE(Input::GetButtonDown("Pause"));

  // Lasts one frame, so the release edge follows on the next Step without a further call.
  ScriptedInput::PressButton("Restart");
  t.Step();
  EXPECT_TRUE(Input::GetButtonDown("Restart"));
  t.Step();
  EXPECT_TRUE(Input::GetButtonUp("Restart"));
  EXPECT_FALSE(Input::GetButton("Restart"));
}

TEST(InputTilt, ScriptedTiltIsTheAcceleration) {
  test::TestEngine t;
  EXPECT_EQ(Input::Acceleration(), Vector3(0.0f, 0.0f, 0.0f));
  ScriptedInput::SetTilt({0.25f, -0.9f, -0.3f});
  t.Step();
  EXPECT_EQ(Input::Acceleration(), Vector3(0.25f, -0.9f, -0.3f));
}

TEST(InputTilt, TheAccelerometerTurnsWithTheScreen) {
  // The phone is held up in landscape, its top to the left, and rolled a little to
  // the right: the sensor (portrait axes, m/s^2, pushing up) feels gravity towards
  // its own -x and a bit towards -y.
  const float g = SDL_STANDARD_GRAVITY;
  const float reading[3] = {0.9f * g, 0.2f * g, 0.0f};
  // The result is in units of g with the sign turned towards gravity. Here screen x comes from
  // sensor y (0.2) and screen y from the negated sensor x (-0.9).
  auto landscape = detail::TiltFromAccelerometer(reading, ScreenOrientation::LandscapeLeft);
  EXPECT_NEAR(landscape.x, 0.2f, 1e-5f);   // rolled right steers right
  EXPECT_NEAR(landscape.y, -0.9f, 1e-5f);  // gravity points down the screen
  // Turning the screen by half a circle flips both signs for the same reading.
  auto right = detail::TiltFromAccelerometer(reading, ScreenOrientation::LandscapeRight);
  EXPECT_NEAR(right.x, -0.2f, 1e-5f);
  EXPECT_NEAR(right.y, 0.9f, 1e-5f);
  // A phone lying flat reads +g on z because the table pushes it up; as a gravity direction that
  // becomes -1.
  const float flat[3] = {0.0f, 0.0f, g};
  EXPECT_NEAR(detail::TiltFromAccelerometer(flat, ScreenOrientation::Portrait).z, -1.0f, 1e-5f);
}

TEST(InputTouches, ScriptedFingersGoThroughTheirPhases) {
  test::TestEngine t;
  ScriptedInput::Touch(0, {100.0f, 200.0f}, TouchPhase::Began);
  t.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // With no new touch call the finger stays down and its phase turns to Stationary.
  t.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  ScriptedInput::Touch(0, {130.0f, 190.0f}, TouchPhase::Moved);
  t.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the previous frame: 130 - 100 and 190 - 200.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30.0f, -10.0f));
  ScriptedInput::Touch(0, {130.0f, 190.0f}, TouchPhase::Ended);
  t.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch can be read for one frame and is then removed. Asking for it afterwards logs an
  // error and returns a touch with finger id 0.
  t.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(t.HasLog("no touch 0", LogType::Error));
}

TEST(InputTouches, DeviceFingersGetSmallIdsAndScreenPixels) {
  test::TestEngine t;
  Screen::SetSize(1000, 500);
  // On a 1000 by 500 screen this becomes x = 0.25 * 1000 = 250 and y = (1 - 0.2) * 500 = 400.
  Input::HandleEvent(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
  Input::HandleEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  t.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(250.0f, 400.0f));  // y from the bottom
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  // The first finger moves and lifts before the next frame; the second stays.
  Input::HandleEvent(FingerEvent(SDL_FINGERMOTION, 9001, 0.3f, 0.2f));
  // Motion and lift fall into the same frame. The phase reports the lift, while the delta still
  // holds the movement: (0.3 - 0.25) * 1000 = 50.
  Input::HandleEvent(FingerEvent(SDL_FINGERUP, 9001, 0.3f, 0.2f));
  t.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 50.0f, 1e-3f);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  // The freed id goes to the next new finger.
  Input::HandleEvent(FingerEvent(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
  t.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  // Index and finger id are different things: the finger that stayed has moved to index 0 with id
  // 1, and the new one sits at index 1 with the reused id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // Losing focus takes the fingers away.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleEvent(focus);
  t.Step();
  // Canceled is reported for one frame, so code following a finger learns of the loss before the
  // touch disappears.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  t.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputPointer, TheMouseIsThePrimaryPointer) {
  test::TestEngine t;
  Screen::SetSize(800, 600);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 50;
  Input::HandleEvent(press);
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL counts y from the top and Input from the bottom, so 50 becomes 600 - 50 = 550.
  EXPECT_EQ(Input::MousePosition(), Vector3(100.0f, 550.0f, 0.0f));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300;
  move.motion.y = 600;
  Input::HandleEvent(move);
  t.Step();
  // No release was sent, so the button is still held while the pointer moves.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), Vector3(300.0f, 0.0f, 0.0f));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

}  // namespace
}  // namespace engine
