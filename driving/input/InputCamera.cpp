/*
 * Turns touch 0 or the test keys into the two camera angles held as statics on Car. Each Update
 * takes one path: a touch on the area or a running drag goes to FollowTouch, otherwise FollowKeys
 * runs, and Return eases the view back unless fixed rotation holds it. FirstPoint doubles as the
 * drag state, with kNoDrag meaning none. Enabling and disabling both reset the shared angles, so
 * no turn is left behind on Car.
 */
#include "driving/input/InputCamera.h"

#include <algorithm>
#include <cmath>

#include "driving/car/Car.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace driving {

using engine::Input;
using engine::KeyCode;
using engine::Mathf;

bool InputCamera::rotating = false;

namespace {

using SceneChanged = engine::Action<engine::Scene, engine::Scene>;

}  // namespace

float InputCamera::NormalizedAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  // fmod keeps the sign of its input, so negatives are lifted by a full turn first: -190 becomes
  // 170, and 270 becomes -90.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  if (a == -180.0f) a = 180.0f;
  return a;
}

void InputCamera::Awake() { area_ = GetComponent<engine::RectTransform>(); }

void InputCamera::Start() { xAngle = yAngle = 0.0f; }

void InputCamera::OnEnable() {
  Reset();
  engine::SceneManager::activeSceneChanged += SceneChanged::Bind(this, &InputCamera::OnActiveSceneChanged);
}

void InputCamera::OnDisable() {
  Reset();
  // Binds the same object and method as OnEnable, so that this removes the handler added there.
  engine::SceneManager::activeSceneChanged -= SceneChanged::Bind(this, &InputCamera::OnActiveSceneChanged);
}

void InputCamera::OnActiveSceneChanged(engine::Scene, engine::Scene) {
  m_fixedRotation = false;
  FirstPoint = kNoDrag;
}

void InputCamera::Reset() {
  rotating = false;
  xAngle = yAngle = 0.0f;
  FirstPoint = kNoDrag;
  Car::mobileCamRotateHorizontal = 0.0f;
  Car::mobileCamRotateVertical = 0.0f;
}

void InputCamera::Update() {
  const float dt = engine::Time::DeltaTime();
  if (!gameObject()->ActiveInHierarchy()) {
    Return(4.0f, dt);
    return;
  }
  if (Input::TouchCount() > 0) {
    const engine::Touch touch = Input::GetTouch(0);
    // A drag that began on the area goes on after the finger leaves it.
    if ((area_ && area_->ContainsScreenPoint(touch.position)) || DragInProgress()) {
      FollowTouch(touch, dt);
      return;
    }
  }
  if (FollowKeys(dt)) return;
  Return(3.0f, dt);
}

void InputCamera::FollowTouch(const engine::Touch& touch, float dt) {
  if (touch.phase == engine::TouchPhase::Began) {
    FirstPoint = engine::Vector3(touch.position);
    // The angles at the start are kept because each move is measured from the first point, not
    // from the previous frame.
    xAngleTemp = Car::mobileCamRotateHorizontal;
    yAngleTemp = Car::mobileCamRotateVertical;
  }
  if (touch.phase != engine::TouchPhase::Moved) return;  // a resting finger holds the view
  SecondPoint = engine::Vector3(touch.position);
  const float width = static_cast<float>(std::max(engine::Screen::Width(), 1));
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  // On a screen 1280 wide, a finger 320 to the right of its start adds 90 degrees to the starting
  // yaw.
  xAngle = xAngleTemp + (SecondPoint.x - FirstPoint.x) * 360.0f / width;
  yAngle = yAngleTemp + (SecondPoint.y - FirstPoint.y) * 200.0f / height;
  // A finger that slid in from outside never set FirstPoint, which is still (-1, -1) and so not on
  // an area within the screen. The view then eases back instead of jumping.
  if (area_ && area_->ContainsScreenPoint(engine::Vector2(FirstPoint))) {
    rotating = true;
    Car::mobileCamRotateHorizontal = xAngle;
    Car::mobileCamRotateVertical = yAngle;
  } else {
    Return(4.0f, dt);
  }
}

bool InputCamera::FollowKeys(float dt) {
  float& horizontal = Car::mobileCamRotateHorizontal;
  float& vertical = Car::mobileCamRotateVertical;
  // One step per press, however long the key is held.
  if (Input::GetKeyDown(KeyCode::RightControl) || Input::GetKeyDown(KeyCode::LeftCommand)) {
    engine::Debug::Log("Can roatete");
    m_fixedRotation = !m_fixedRotation;
    // Brought within half a turn, so later easing starts from the short equivalent of the angle.
    horizontal = NormalizedAngle(horizontal);
    _rotVal = horizontal;
    engine::Debug::Log(engine::Str("Rotate value: ", _rotVal));
    // The view settles where it is now.
    _targetHorRot = _rotVal;
  }
  auto turn = [&](float step) {
    if (m_fixedRotation) {
      _targetHorRot += step;
    } else {
      horizontal += step;
    }
  };
  if (Input::GetKeyDown(KeyCode::Keypad6) || Input::GetKeyDown(KeyCode::RightArrow)) turn(kKeyYawStep);
  if (Input::GetKeyDown(KeyCode::Keypad4) || Input::GetKeyDown(KeyCode::LeftArrow)) {
    turn(-kKeyYawStep);
    engine::Debug::Log(engine::Str(horizontal));
  }
  if (Input::GetKeyDown(KeyCode::Keypad8) || Input::GetKeyDown(KeyCode::UpArrow)) {
    vertical = Mathf::Clamp(vertical + kKeyPitchStep, -10.0f, 85.0f);
  }
  if (Input::GetKeyDown(KeyCode::Keypad5) || Input::GetKeyDown(KeyCode::DownArrow)) {
    vertical = Mathf::Clamp(vertical - kKeyPitchStep, -10.0f, 85.0f);
  }
  rotating = false;
  FirstPoint = kNoDrag;
  // Without fixed rotation the caller goes on to Return, so a key's turn fades away again.
  if (!m_fixedRotation) return false;
  horizontal += (_targetHorRot - horizontal) * Mathf::Clamp01(dt * 3.0f);
  return true;
}

void InputCamera::Return(float horizontalRate, float dt) {
  rotating = false;
  FirstPoint = kNoDrag;
  float& horizontal = Car::mobileCamRotateHorizontal;
  float& vertical = Car::mobileCamRotateVertical;
  // The clamp stops a long frame from overshooting: at 0.5 s and rate 4 the factor is 1, not 2,
  // and the angle lands on 0.
  horizontal += (0.0f - horizontal) * Mathf::Clamp01(dt * horizontalRate);
  vertical += (0.0f - vertical) * Mathf::Clamp01(dt * 4.0f);
}

}  // namespace driving
