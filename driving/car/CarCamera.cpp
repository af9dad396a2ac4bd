// Car: the ride's main camera. Three views (inside on the driver's eye, a near and
// a far chase view), the first setup of a chase view, and each physics step the
// follow with its shake, the orbit by the right stick or a drag, the roll with the
// phone in tilt steering, and after a crash the flight on along the road.

#include <cmath>

#include "driving/car/Car.h"
#include "driving/car/EngineSound.h"
#include "driving/driver/CarDriverController.h"
#include "driving/driver/RiderAnimationController.h"
#include "driving/roads/VertexPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace driving {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The chase views' offsets from the chase anchor.
constexpr Vector3 kNearChase{0.0f, 0.5f, -3.0f};
constexpr Vector3 kFarChase{0.0f, 0.9f, -2.75f};

// Uniform on the unit sphere (Marsaglia's way: arithmetic and a square root only,
// so the same draws give the same point on every processor).
Vector3 OnUnitSphere() {
  // Points outside the unit disc are drawn again, which keeps the square root's argument above 0.
  // With a = b = 0.5, s is 0.5 and r about 1.414, giving (0.707, 0.707, 0), of length 1.
  for (;;) {
    const float a = engine::Random::Range(-1.0f, 1.0f), b = engine::Random::Range(-1.0f, 1.0f);
    const float s = a * a + b * b;
    if (s >= 1.0f || s == 0.0f) continue;
    const float r = 2.0f * std::sqrt(1.0f - s);
    return {a * r, b * r, 1.0f - 2.0f * s};
  }
}

// Yaw in degrees of a direction (0 along +z, positive to the right).
float YawOf(const Vector3& d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg(); }

}  // namespace

// ---- Placing the camera ----

void Car::InsidePlacement() {
  if (!cam || !intCam) return;
  cam->SetParent(intCam.Get(), false);
  cam->SetLocalPosition(Vector3::Zero());
  // The view leans into the bend by up to 3 degrees: with turningAngle 12, a turning of 6 gives
  // 1.5. A turningAngle of 0 would divide by zero, so it gives no lean.
  cam->SetLocalRotation(Quaternion::Euler(0.0f, turningAngle != 0.0f ? turning / turningAngle * 3.0f : 0.0f, 0.0f));
}

void Car::ShowView(bool inside) {
  if (intEngineSound) intEngineSound->SetEnabled(inside);
  if (extEngineSound) extEngineSound->SetEnabled(!inside);
  if (interior) interior->SetActive(inside);
  if (exterior) exterior->SetActive(!inside);
  if (driving::CarDriverController* seat = CarDriverController()) {
    if (RiderAnimationController* figure = seat->RiderAnimationController()) figure->SetSeenFromInside(inside);
  }
}

// Aims at a point 2 units above the car's origin. If the camera sits at that very point there is
// no direction to look along, so it keeps its present rotation.
Quaternion Car::LookAtCar() const {
  const Vector3 look = transform()->Position() + Vector3::Up() * 2.0f - (cam ? cam->Position() : Vector3::Zero());
  return look.SqrMagnitude() > 1e-10f ? Quaternion::LookRotation(look) : (cam ? cam->Rotation() : Quaternion::Identity());
}

// Swings the chase offset about the world up axis, around the midpoint between the car's origin
// and the rear axle. Half the axle's local offset is taken off because the pivot already includes
// it; with the axle directly under an unscaled car, angle 0 gives the same place as ChaseApply.
Vector3 Car::OrbitPosition(float angle) const {
  const engine::Transform* self = transform();
  const Vector3 axle = rAxle ? rAxle->Position() : self->Position();
  const Vector3 axleLocal = rAxle ? rAxle->LocalPosition() : Vector3::Zero();
  const Vector3 anchor = extCam ? extCam->LocalPosition() : Vector3::Zero();
  const Vector3 middle = (self->Position() + axle) * 0.5f;
  return middle + Quaternion::AngleAxis(angle, Vector3::Up()) * (self->Rotation() * (anchor + camOffset - axleLocal * 0.5f));
}

void Car::ChaseApply() {
  if (cam) {
    const Vector3 anchor = extCam ? extCam->LocalPosition() : Vector3::Zero();
    cam->SetParent(nullptr, true);
    // The position must be set before the rotation, because LookAtCar reads where the camera
    // stands now.
    cam->SetPosition(transform()->Position() + transform()->Rotation() * (anchor + camOffset));
    cam->SetRotation(LookAtCar());
  }
  ShowView(false);
}

// ---- Choosing the view ----

void Car::ChangeCamera(bool change, bool setup) {
  // A plain re-apply of a chase view goes through SetupCam, which comes back here with setup true;
  // that flag keeps the two from starting each other endlessly.
  if (!change && !setup && camType != 0) {
    StartRoutine(SetupCam());
    return;
  }
  notFirstCamSetup = true;
  if (change) {
    switch (camType) {
      case 0:
        camType = 1;
        camOffset = kNearChase;
        if (cam) {
          // Leaves the driver's eye for the car's own parent, so the camera no longer inherits the
          // car's motion and the physics step has to make it follow.
          cam->SetParent(transform()->Parent(), true);
          cam->SetPosition(OrbitPosition(inputCamRotateH));
          cam->SetRotation(LookAtCar());
        }
        ShowView(false);
        break;
      case 1:
        camType = 2;
        camOffset = kFarChase;
        if (cam) {
          cam->SetParent(transform()->Parent(), true);
          // Only the rotation is set here; the position glides to the new camOffset over the next
          // steps of ChaseCameraControl.
          cam->SetRotation(LookAtCar());
        }
        ShowView(false);
        break;
      case 2:
        camType = 0;
        InsidePlacement();
        ShowView(true);
        break;
      default:
        break;
    }
    engine::PlayerPrefs::SetInt("camType", camType);
  } else {
    switch (camType) {
      case 2:
        camOffset = kFarChase;
        ChaseApply();
        break;
      case 1:
        // The near view's setup runs CarMove and CameraControl once more, outside the regular
        // physics step. ChaseApply then overwrites the camera's placement, but smoothed values
        // such as movez and gamepadCamInput keep the change.
        InsidePlacement();
        CarMove();
        CameraControl();
        camOffset = kNearChase;
        ChaseApply();
        break;
      case 0:
        InsidePlacement();
        ShowView(true);
        break;
      default:
        break;
    }
  }
  // One bit per view, taken after the switch so that it reports the new view: camType 0, 1 and 2
  // send 1, 2 and 4.
  quests::QuestsContext::EventBus().Invoke(quests::CameraEvent(1 << camType));
  // A zero shakeRand makes ShakeControl draw a fresh target on its next call.
  shake = shakeRand = Vector3::Zero();
}

engine::Routine Car::SetupCam() {
  InsidePlacement();
  if (intEngineSound) intEngineSound->SetEnabled(false);
  if (extEngineSound) {
    extEngineSound->SetEnabled(true);
    // The engine sound starts from the lowest gear's bottom rpm; an empty gearbox table leaves its
    // rpm alone.
    if (!gearboxL.empty()) extEngineSound->SetCurrentRpm(gearboxL.front());
  }
  if (interior) interior->SetActive(false);
  if (exterior) exterior->SetActive(true);
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForFixedUpdate{};
  notFirstCamSetup = true;
  ChangeCamera(false, true);
  // The ride's play routine starts only once the view has been placed.
  StartRoutine(PlayGame());
}

// ---- Each physics step ----

void Car::CameraControl() {
  if (!cam) return;
  const float t = engine::Time::FixedDeltaTime();
  if (crash) {
    CrashCameraControl(t);
    return;
  }
  ShakeControl(t);
  GamepadOrbitControl(t);
  // These sums must be ready before the view functions run. ChangeCamera also reads
  // inputCamRotateH when it leaves the inside view, so an orbit under way carries over.
  inputCamRotateH = gamepadCamInput + mobileCamRotateHorizontal;
  inputCamRotateV = mobileCamRotateVertical;
  if (camType == 0) {
    InsideCameraControl(t);
  } else if (camType == 1 || camType == 2) {
    ChaseCameraControl(t);
  }
}

void Car::CrashCameraControl(float t) {
  VertexPath* path = RoadPath();
  if (!path) return;
  // The camera keeps its own place on the path, apart from the car's closestDistance, because it
  // flies on after the car has stopped. The vertex found last time is the hint for the next
  // search.
  _cameraClosestDistance = path->GetClosestDistance(cam->Position(), static_cast<int>(_cameraClosestDistance.y), false);
  Vector3 d = path->GetDirectionAtDistance(_cameraClosestDistance.x, EndOfPathInstruction::Loop);
  d = d.Magnitude() < 1e-5f ? Vector3::Zero() : d.Normalized();
  const Vector3 e = cam->EulerAngles();
  cam->SetRotation(Quaternion::Slerp(cam->Rotation(), Quaternion::Euler(e.x, YawOf(d), e.z), 2.0f * t));
  // In a room the flight dies away, to roughly 37 percent of its speed after one second; otherwise
  // this function leaves the speed as it is.
  if (_isMultiplayerGame) crashVelocity = Mathf::Lerp(crashVelocity, 0.0f, Mathf::Clamp01(t));
  Vector3 p = cam->Position();
  p.x += d.x * crashVelocity * t;
  p.z += d.z * crashVelocity * t;
  p.y = path->GetPositionAtDistance(_cameraClosestDistance.x, EndOfPathInstruction::Loop).y + crashHeight;
  cam->SetPosition(p);
}

void Car::ShakeControl(float t) {
  if (speed > 25.0f) {
    // Faster driving gives a smaller but quicker shake. At 250 km/h a target drawn at that speed
    // has radius 0.05 and the smoothing time is about 0.15 s; at 100 km/h they are 0.08 and about
    // 0.6 s.
    const float smoothing = 15.0f / (0.001f + 9.999f * Mathf::Clamp01(speed / 500.0f)) * shakeRand.Magnitude();
    shake = Vector3::SmoothDamp(shake, shakeRand, dumpVelocity, smoothing, Mathf::Infinity(), t);
  } else {
    shake = Vector3::SmoothDamp(shake, Vector3::Zero(), dumpVelocity, 1.0f, Mathf::Infinity(), engine::Time::DeltaTime());
  }
  if (shakeRand == Vector3::Zero() || Vector3::Distance(shake, shakeRand) < 0.1f) {
    shakeRand = OnUnitSphere() * ((10.0f - 10.0f * Mathf::Clamp01(speed / 500.0f)) / 100.0f);
  }
}

void Car::GamepadOrbitControl(float t) {
  const float v = engine::Input::GetAxis(RightStickV);
  const float h = engine::Input::GetAxis(RightStickH);
  if (Mathf::Abs(v) + Mathf::Abs(h) > 1.0f) {
    // Stick v sets how far round the camera goes and the sign of h picks the side: v = 0.5 with h
    // = -0.7 gives -135 degrees.
    float target = 90.0f + 90.0f * v;
    if (h < 0.0f) target = -target;
    gamepadCamInput = Mathf::LerpAngle(gamepadCamInput, target, Mathf::Clamp01(7.0f * t));
    // Wraps the angle into -180 to 180, so 190 becomes -170 and the plain Lerp back to 0 on
    // release never unwinds more than half a turn.
    gamepadCamInput = Mathf::Repeat(gamepadCamInput + 180.0f, 360.0f) - 180.0f;
  } else {
    gamepadCamInput = Mathf::Lerp(gamepadCamInput, 0.0f, Mathf::Clamp01(10.0f * t));
  }
}

void Car::InsideCameraControl(float t) {
  // The order of the cases matters: braking wins over a gear change, and a gear change wins over
  // gas, so the head eases back to rest while shifting even with the pedal down. Full braking
  // moves it 0.15 forward.
  if (inputBrake < 0.0f && speed > 0.0f) {
    movez = Mathf::Lerp(movez, -0.15f * inputBrake, Mathf::Clamp01(6.0f * t));
  } else if (shifting) {
    movez = Mathf::Lerp(movez, 0.0f, Mathf::Clamp01(3.0f * t));
  } else if (inputGas > 0.0f) {
    // This reduces to -acceleration / power, so acceleration 5 with power 100 pushes the head back
    // by 0.05 at full gas.
    const float push = power != 0.0f ? -acceleration / (power / 10.0f) / 10.0f : 0.0f;
    movez = Mathf::Lerp(movez, inputGas * push, Mathf::Clamp01(6.0f * t));
  } else {
    movez = Mathf::Lerp(movez, 0.0f, Mathf::Clamp01(3.0f * t));
  }
  const float top = TopSpeed();
  const float share = Mathf::Clamp01(5.0f * t);
  Vector3 local = cam->LocalPosition();
  local.x = Mathf::Lerp(local.x, 0.0f, share);
  local.y = Mathf::Lerp(local.y, 0.0f, share);
  // Speed adds its own pull backwards, reaching 0.15 at TopSpeed.
  local.z = Mathf::Lerp(local.z, movez - 0.15f * Mathf::Clamp01(top != 0.0f ? speed / top : 0.0f), share);
  cam->SetLocalPosition(local + shake / 20.0f);

  Quaternion wanted;
  float rate;
  // Looking around replaces the lean from steering and drift, and is followed at a higher rate.
  // The yaw is negated, so a positive inputCamRotateH turns the view left.
  if (Mathf::Abs(inputCamRotateH + inputCamRotateV) > 0.01f) {
    wanted = Quaternion::Euler(Mathf::Clamp(inputCamRotateV, -60.0f, 60.0f), -Mathf::Clamp(inputCamRotateH, -60.0f, 60.0f), 0.0f);
    rate = 10.0f;
  } else {
    const float steer = turningAngle != 0.0f ? turning / turningAngle * 3.0f : 0.0f;
    wanted = Quaternion::Euler(0.0f, steer - 0.75f * driftBodyRot, 0.0f);
    rate = 3.0f;
  }
  cam->SetLocalRotation(Quaternion::Slerp(cam->LocalRotation(), wanted, t * rate));
}

void Car::ChaseCameraControl(float t) {
  if (inputBrake < 0.0f && speed > 0.0f) {
    // Braking brings the camera closer: at full brake movez nears 1, so an offset of -3 behind the
    // anchor becomes -2. It falls back at half that rate.
    movez = Mathf::Lerp(movez, -inputBrake, Mathf::Clamp01(2.0f * t));
  } else {
    movez = Mathf::Lerp(movez, 0.0f, Mathf::Clamp01(t));
  }
  const float orbit = gamepadCamInput + 1.5f * mobileCamRotateHorizontal;
  // An orbit ignores movez and returns early, which also skips the roll with the phone.
  if (Mathf::Abs(orbit) > 0.05f) {
    cam->SetPosition(Vector3::Lerp(cam->Position(), OrbitPosition(orbit), Mathf::Clamp01(30.0f * t)) + shake);
    cam->SetRotation(Quaternion::Slerp(cam->Rotation(), LookAtCar(), 100.0f * t));
    return;
  }
  const Quaternion carRotation = transform()->Rotation();
  const Vector3 anchor = extCam ? extCam->Position() : transform()->Position();
  const Vector3 target = anchor + carRotation * camOffset + carRotation * Vector3(0.0f, 0.0f, movez);
  cam->SetPosition(Vector3::Lerp(cam->Position(), target, Mathf::Clamp01(30.0f * t)) + shake);
  cam->SetRotation(Quaternion::Slerp(cam->Rotation(), LookAtCar(), 3.0f * t));
  if (steeringType == 0) {
    // The horizon follows the phone.
    const Vector3 e = cam->EulerAngles();
    // A sideways reading of 0.5 asks for a roll of -45 degrees. The turn towards LookAtCar above
    // pulls the horizon level at rate 3 against 2 here, so a steady tilt settles at roughly two
    // fifths of that.
    const Quaternion rolled = Quaternion::Euler(e.x, e.y, -90.0f * engine::Input::Acceleration().x);
    cam->SetRotation(Quaternion::Slerp(cam->Rotation(), rolled, 2.0f * t));
  }
}

}  // namespace driving
