// Car: the drive model. Input and steering, the gearbox with its rpm model and
// the values for the engine sound, the lights, the visual motion of wheels, body
// and needles each frame; the movement each physics step.

#include <algorithm>
#include <cmath>

#include "driving/car/Car.h"
#include "content/audio/AudioControllerBase.h"
#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace driving {

using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// a / b, or `otherwise` when b is zero.
float Share(float a, float b, float otherwise) { return b != 0.0f ? a / b : otherwise; }

// Keeps the local x and y angles and sets the local z angle.
void SetLocalRoll(engine::Transform& t, float z) {
  // Reading all three angles first keeps the pitch and yaw the part already has; writing z alone
  // would reset them.
  Vector3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles(Vector3(e.x, e.y, z));
}

// Moves a needle's local z angle towards `angle` by the share t.
void MoveNeedle(engine::Transform& t, float angle, float share) {
  // The angle is blended the short way round, so a needle going from 350 to 10 degrees turns 20
  // degrees through zero instead of 340 back.
  SetLocalRoll(t, Mathf::LerpAngle(t.LocalEulerAngles().z, angle, share));
}

}  // namespace

// ---- Input and steering, each frame, first ----

void Car::CarControl() {
  const float dt = engine::Time::DeltaTime();
  // These stay zero after a crash, so axes, buttons and tilt then count as released.
  float keyboardUp = 0.0f, keyboardDown = 0.0f, gasAxis = 0.0f, brakeAxis = 0.0f, horizontal = 0.0f, tilt = 0.0f;
  bool cameraPressed = false, hornPressed = false;
  if (!crash) {
    keyboardUp = Input::GetAxis(KeyboardUp);
    keyboardDown = Input::GetAxis(KeyboardDown);
    gasAxis = Input::GetAxis(InputGas);
    brakeAxis = Input::GetAxis(InputBrake);
    horizontal = Input::GetAxis(Horizontal);
    cameraPressed = Input::GetButtonDown(buttonCamera);
    Input::GetButtonDown(buttonPause);  // read, without effect
    hornPressed = Input::GetButtonDown(buttonHorn);
    tilt = Input::Acceleration().x;
  }

  // The sources add up before the clamp, so an axis at 0.5 and an on-screen pedal at 0.7 give full
  // gas, 1.
  inputGas = Mathf::Clamp01(gasAxis + Mathf::Clamp01(keyboardUp) + mobileGas);
  // Braking runs downwards from 0 to -1, so the on-screen brake has to be negative to count.
  inputBrake = Mathf::Clamp(brakeAxis + Mathf::Clamp(keyboardDown, -1.0f, 0.0f) + mobileBrake, -1.0f, 0.0f);
  // The steering limit shrinks with the root of the speed. With 12 degrees at standstill and 3 at
  // 250 km/h, 62.5 km/h gives a root of 0.5 and a limit of 7.5; above 250 it stays at 3.
  currentMaxAngle = turningAngle + (maxTurningAtSpeed.x - turningAngle) *
                                       Mathf::Min(Mathf::Sqrt(Share(speed, maxTurningAtSpeed.y, 0.0f)), 1.0f);

  switch (steeringType) {
    // The tilt is scaled to its own limit: at a sensitivity of 0.2 a tilt of 0.1 steers half way.
    // tiltSens is a divisor and must not be zero.
    case 0: inputTurning = Mathf::Clamp(tilt, -tiltSens, tiltSens) / tiltSens; break;
    case 1: inputTurning = Mathf::Clamp(horizontal + mobileLeft + mobileRight, -1.0f, 1.0f); break;
    case 2: inputTurning = Mathf::Clamp(horizontal + mobileSliderSteeringInput, -1.0f, 1.0f); break;
    case 3: inputTurning = Mathf::Clamp(horizontal + mobileWheelSteeringInput, -1.0f, 1.0f); break;
    // With steering type -1 the last inputTurning is kept.
    default: break;
  }

  if (VertexPath* path = RoadPath()) {
    // The vertex found in the last frame is where this search starts, and the result replaces it
    // for the next frame.
    closestDistance = path->GetClosestDistance(transform()->Position(), static_cast<int>(closestDistance.y), false);
    PathDirection = path->GetDirectionAtDistance(closestDistance.x, EndOfPathInstruction::Loop);
  }
  // The allowed deviation narrows from 25 degrees at standstill to 15 at maxTurningAtSpeed.y, and
  // is 20 half way there.
  currentAgleClamp = 25.0f - 10.0f * Mathf::Clamp01(Share(speed, maxTurningAtSpeed.y, 0.0f));

  // The moving direction never points more than currentAgleClamp degrees away from the road.
  const float roadAngle = Vector3::SignedAngle(transform()->Forward(), PathDirection, Vector3::Up());
  // Both angles are measured from the car's forward axis, so the limits move with the road. If the
  // road lies 20 degrees to the left and the allowance is 15, the range is -35 to -5: the car
  // turns left by 5 degrees even with the steering centred.
  const float target =
      Mathf::Clamp(inputTurning * currentMaxAngle, roadAngle - currentAgleClamp, roadAngle + currentAgleClamp);
  float response;
  // Tilt steering answers faster as the limit shrinks: with 12 degrees against 3 the factor is 4.
  // The other types, and tilt in a running drift, use a fixed factor of 2.
  if (steeringType == 0 && driftMode <= 1) {
    response = Mathf::Clamp01(dt * turningSpeed * Share(turningAngle, currentMaxAngle, 1.0f));
  } else {
    response = Mathf::Clamp01(dt * turningSpeed * 2.0f);
  }
  // Only a share of the gap is closed per frame; the share is clamped to 1, so the angle cannot
  // overshoot its target.
  turning += (target - turning) * response;

  if (cameraPressed) ChangeCamera(true, true);

  if (hornPressed) {
    Blink();
    ApplyHorn(true);
  } else {
    // Blink clears the flag itself, so one request gives one flash, while horn is a held state
    // applied in each frame.
    if (blink) Blink();
    ApplyHorn(horn);
  }
  ArmDrift();

  // GearBox measures the speed later in the frame, so this event carries the previous frame's
  // value.
  quests::QuestsContext::EventBus().Invoke(quests::CarSpeedChangedEvent(speed));
}

// Called each frame with the current state, so both branches must bear repetition. The off branch
// also restores the normal lights, which depend on whether it is night.
void Car::ApplyHorn(bool on) {
  const bool night = traffic && traffic->night;
  if (on) {
    // The playing test keeps a held horn from restarting its sound, and counts one signal for the
    // quests per start instead of one per frame.
    if (playerHorn && !playerHorn->IsPlaying()) {
      content::AudioControllerBase::PlayOnSource(playerHorn.Get());
      quests::QuestsContext::EventBus().Invoke(quests::SignalEvent());
    }
    if (headlights) {
      headlights->SetEnabled(true);
      headlights->SetRange(80.0f);
      headlights->SetSpotAngle(75.0f);
      if (night) headlights->SetIntensity(3.0f);
    }
    for (auto& flare : {headL, headR}) {
      if (flare) flare->SetBrightness(0.5f);
    }
  } else {
    if (playerHorn && playerHorn->IsPlaying()) content::AudioControllerBase::StopOnSource(playerHorn.Get());
    if (headlights) {
      headlights->SetRange(19.0f);
      headlights->SetSpotAngle(120.0f);
      headlights->SetIntensity(2.0f);
      // By day the lamp is lit by the horn alone; at night it stays on with the wider, shorter
      // beam.
      headlights->SetEnabled(night);
    }
    for (auto& flare : {headL, headR}) {
      if (flare) flare->SetBrightness(0.2f);
    }
  }
}

int Car::WithoutOwnDriver(int layerMask) {
  // The car's own colliders and triggers are passed by the query itself; a thrown
  // driver is no longer below the car, so its layer is left out too.
  const int ragdoll = engine::LayerMask::NameToLayer("Ragdoll");
  // An unknown layer has a negative number, which cannot be shifted, so the mask is then returned
  // unchanged. Layer 8, for example, would clear bit 8.
  return ragdoll < 0 ? layerMask : layerMask & ~(1 << ragdoll);
}

void Car::Blink() {
  // Cleared before the cast, so a request that finds nothing ahead is used up too.
  blink = false;
  engine::RaycastHit hitInfo;
  engine::Transform* self = transform();
  if (!engine::Physics::BoxCast(self->Position() + Vector3::Up(), Vector3(0.4f, 0.5f, 0.5f), self->Forward(), hitInfo,
                                self->Rotation(), 15.0f, WithoutOwnDriver(engine::Physics::DefaultRaycastLayers),
                                engine::QueryTriggerInteraction::UseGlobal, self)) {
    return;
  }
  // The collider hit may sit on a child of the traffic car, hence the search upwards. If the hit
  // belongs to something else, nothing happens.
  if (Bot* bot = hitInfo.collider->GetComponentInParent<Bot>()) bot->ChangeLine();
}

// ---- Movement, each physics step ----

void Car::CarMove() {
  if (!rig) return;
  const float step = engine::Time::FixedDeltaTime();
  // The steering angle turns the driving direction away from the car's forward axis; the body
  // itself is turned later, in CarRotation.
  forceDir = Quaternion::AngleAxis(turning, Vector3::Up()) * transform()->Forward();
  const float bodySpeed = rig->Velocity().Magnitude();
  // The whole velocity is laid along the new direction at unchanged magnitude, so steering costs
  // no speed and leaves no sideways slip.
  rig->SetVelocity(forceDir * bodySpeed);

  // The brake goes before the gas: both paths in here return before the engine force is applied.
  if (inputBrake < 0.0f) {
    if (speed == 0.0f) {
      // Gas and brake together at standstill set this flag, GearBox then gives no acceleration,
      // and the rpm follows the pedal. It holds until a step with the brake released.
      if (inputGas > 0.0f && !electric) neutral = true;  // revving in place
      return;
    }
    // Brake force builds up by 250 per second: from 20 to a demand of 120 takes 0.4 s. It is in
    // km/h per second, hence the division by speedMultiplier below.
    braking = Mathf::MoveTowards(braking, brakeforce * -inputBrake, 250.0f * step);
    rig->SetVelocity(forceDir * Mathf::MoveTowards(bodySpeed, 0.0f, braking / speedMultiplier * step));
    return;
  }

  // b falls from 1 at standstill to 0 at top speed while the gas is pressed; the car
  // settles where the pedal's position equals the share of the top speed.
  const float b = Share(acceleration, power / 10.0f, 0.0f);
  const float c = 1.0f - b;
  // While GearBox reports no acceleration, as in a gear change, b is 0 and c is 1, so even full
  // gas takes the coasting branch.
  if (inputGas > c) {
    // The pedal's travel above c is stretched to 0..1. At 100 km/h of a 250 top speed b is 0.6 and
    // c is 0.4, so gas at 0.7 gives half of the acceleration.
    float force = acceleration * Mathf::Clamp01(Share(inputGas - c, b, 1.0f));
    float drag = 0.0f;
    if (driftMode > 0) {
      const float yaw = Mathf::Abs(driftBodyRot);
      // Drift yaw takes the drive away, half of it at 6.5 degrees and the whole at 13. Beyond that
      // a drag grows, up to a tenth of the brake force at 25 degrees.
      force *= Mathf::Clamp01((yaw - 13.0f) / -13.0f);
      drag = step * brakeforce * Mathf::Clamp01((yaw - 13.0f) / 12.0f) * 0.1f / speedMultiplier;
    }
    // A velocity change ignores mass and step length, so acceleration counts per physics step.
    rig->AddForce(forceDir * force, engine::ForceMode::VelocityChange);
    if (drag > 0.0f) {
      Vector3 v = rig->Velocity();
      rig->SetVelocity(forceDir * Mathf::MoveTowards(v.Magnitude(), 0.0f, drag));
    }
  } else {
    // Coasting drag in km/h per second, from 2 at standstill to 20 at 250 km/h. Gas reduces it in
    // proportion: at 125 km/h it is 11, with the pedal at half of c 5.5, and at c nothing.
    const float k = speed / 250.0f * 18.0f + 2.0f;
    const float drag = step * (k + (0.0f - k) * Mathf::Clamp01(Share(inputGas, c, 1.0f))) / speedMultiplier;
    rig->SetVelocity(forceDir * Mathf::MoveTowards(bodySpeed, 0.0f, drag));
  }
  // With the brake released the force sinks back to its starting value, so the next braking builds
  // up again.
  braking = Mathf::MoveTowards(braking, 20.0f, 250.0f * step);
  neutral = false;
}

// ---- Gearbox, each frame, third ----

void Car::GearBox() {
  // The four gear tables are read with the same index and must be equally long and not empty.
  // Otherwise nothing below runs, the speed measurement included.
  if (gearboxL.empty() || gearboxH.size() != gearboxL.size() || shiftSpeedL.size() != gearboxL.size() ||
      shiftSpeedH.size() != gearboxL.size()) {
    return;
  }
  const float dt = engine::Time::DeltaTime();
  speed = rig ? rig->Velocity().Magnitude() * speedMultiplier : 0.0f;
  if (speed > static_cast<float>(maxSpeed)) maxSpeed = Mathf::RoundToInt(speed);

  ShowSpeed();
  // Speed times seconds is summed, so 36 km/h held for 100 s adds 3600, the amount of one
  // kilometre.
  if (!crash) _passedDistanceOdometer += (speedUnits == 1 ? speed / 1.609344f : speed) * dt;

  const float top = TopSpeed();
  // The pull falls in a straight line to zero at top speed: at 100 of 250 km/h, 0.6 of power / 10
  // is left. CarMove divides by power / 10 again to recover that share.
  acceleration = (inputBrake == 0.0f && !shifting && inputGas > 0.0f && !neutral)
                     ? (power / 10.0f) * (1.0f - Mathf::Clamp01(Share(speed, top, 1.0f)))
                     : 0.0f;

  const int lastGear = static_cast<int>(gearboxL.size()) - 1;
  // The extra 1 km/h keeps the box from hunting: if one gear ends and the next begins at 60, it
  // shifts up at 61 and down below 60.
  if (gear != lastGear && speed >= shiftSpeedH[static_cast<std::size_t>(gear)] + 1.0f) StartRoutine(ShiftGearUp(gear + 1));
  if (gear > 0 && speed < shiftSpeedL[static_cast<std::size_t>(gear)]) StartRoutine(ShiftGearDown(gear - 1));
  if (txtGear) {
    std::string shown = std::to_string(gear + 1);
    if (txtGear->text() != shown) txtGear->SetText(std::move(shown));
  }

  const auto g = static_cast<std::size_t>(gear);
  const float low = gearboxL[g], high = gearboxH[g];
  // In these states the rpm follows the gas pedal instead of the speed, and falls half as fast as
  // it rises. Without an outside engine sound the rate is 0 and the rpm stands still.
  if (neutral || driftMode > 0) {
    const float target = low + (high - low) * Mathf::Clamp01(inputGas);
    const float sim = extEngineSound ? extEngineSound->GasPedalSimSpeed() : 0.0f;
    rpm = Mathf::Lerp(rpm, target, Mathf::Clamp01(sim * (rpm < target ? 1.0f : 0.5f) * dt));
  } else {
    const float sl = shiftSpeedL[g], sh = shiftSpeedH[g];
    // The speed's place in the gear's range sets the rpm: at 60 km/h in a gear from 40 to 80 with
    // 2000 to 6000 rpm, it is 4000. Equal limits give the bottom rpm instead of a division by
    // zero.
    const float t = sh != sl ? Mathf::Clamp01((speed - sl) / (sh - sl)) : 0.0f;
    rpm = low + (high - low) * t;
  }

  // The tachometer bar: green up to 80 % of the gear's top rpm, red at the top.
  if (tahometerRect) {
    Vector3 scale = Vector3::Lerp(tahometerRect->LocalScale(), Vector3(rpm / 1000.0f * 1.5f, 1.0f, 1.0f),
                                  Mathf::Clamp01(dt * 15.0f));
    tahometerRect->SetLocalScale(scale);
  }
  if (tahometerImage) {
    // For a top of 6000 rpm, u is 0 up to 4800, 0.5 at 5400 and 1 at 6000.
    const float u = Mathf::Clamp01(Share(rpm - 0.8f * high, 0.2f * high, 0.0f));
    tahometerImage->SetColor(engine::Color(u, 1.0f - u, 0.0f, 1.0f));
  }

  if (extEngineSound) {
    // The sound's rpm is rate-limited, to 6000 per second at a shiftDelay of 0.5, so the jump of a
    // gear change is heard as a slide. shiftDelay must stay below 1, or the sound stops following.
    extEngineSound->SetCurrentRpm(Mathf::MoveTowards(extEngineSound->CurrentRpm(), Mathf::Clamp(rpm, 500.0f, 10000.0f),
                                                     dt * (1.0f - shiftDelay) * 12000.0f));
    if (intEngineSound) intEngineSound->SetCurrentRpm(extEngineSound->CurrentRpm());
  }
  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (!sound) continue;
    sound->SetShifting(shifting);
    sound->SetSpeed(speed);
    sound->SetBrake(inputBrake);
    sound->SetNeutral(neutral);
  }
  if (extEngineSound) {
    if (inputGas > 0.0f) {
      extEngineSound->SetGasPedalPressing(true);
    } else if (inputBrake > -0.1f || neutral) {
      if (extEngineSound->GasPedalPressing()) {
        for (auto& sound : {extEngineSound, intEngineSound}) {
          if (!sound) continue;
          sound->SetGasPedalPressing(false);
          sound->PlayGasReleased();
        }
      }
      extEngineSound->SetGasPedalPressing(false);
      if (intEngineSound) intEngineSound->SetGasPedalPressing(false);
    }
    if (intEngineSound) intEngineSound->SetGasPedalPressing(extEngineSound->GasPedalPressing());
  }
}

engine::Routine Car::ShiftGearUp(int nextgear) {
  shifting = true;
  // The gear changes at once; the delay that follows only cuts the drive, because GearBox gives no
  // acceleration while shifting is set.
  gear = nextgear;
  co_await engine::WaitForSeconds(shiftDelay);
  shifting = false;
}

engine::Routine Car::ShiftGearDown(int nextgear) {
  shifting = true;
  gear = nextgear;
  co_await engine::WaitForSeconds(shiftDelay);
  shifting = false;
}

// ---- Lights, each frame, fourth ----

void Car::Lights() {
  const float brightness = inputBrake < 0.0f ? 0.6f : 0.3f;
  for (auto& flare : {brakeL, brakeR}) {
    if (flare) flare->SetBrightness(brightness);
  }
}

// ---- Visual motion, each frame, second ----

void Car::CarRotation() {
  const float dt = engine::Time::DeltaTime();

  // Wheels roll by the distance their centre moved; the right ones are mirrored.
  struct Wheel {
    engine::Ref<engine::Transform>& wheel;
    // A reference to the car's own field, so the position written at the end of the loop is there
    // in the next frame.
    Vector3& last;
    bool right;
    bool front;
  } wheels[] = {{FL, FLpos, false, true}, {FR, FRpos, true, true}, {RL, RLpos, false, false}, {RR, RRpos, true, false}};
  for (auto& w : wheels) {
    if (!w.wheel) continue;
    engine::Transform& t = *w.wheel;
    // wheelSize is a circumference: one unit of travel on a wheel of 2 is half a turn. A distance
    // has no sign, so the roll direction is the same whichever way the wheel moved.
    const float roll = Vector3::Distance(t.Position(), w.last) / wheelSize * 360.0f;
    t.Rotate(Vector3(w.right ? -roll : roll, 0.0f, 0.0f), engine::Space::Self);
    // Only the change since the last frame is added, so currentTurning must still hold the old
    // angle here and is updated after the loop.
    if (w.front) t.RotateAround(t.Position(), Vector3::Up(), turning - currentTurning - driftBodyRot);
    w.last = t.Position();
  }

  // A changed steering angle restarts the drift's easing, so the body swings towards the new yaw
  // gently. Drift, further down, advances the value again.
  if (currentTurning != turning - driftBodyRot) lerpValueA = 0.0f;
  currentTurning = turning - driftBodyRot;

  // Pitch: dives under the brake, squats under gas.
  if (inputBrake < 0.0f && speed > 0.0f) {
    rotx = (rotation.x - 1.0f) * Mathf::Min(-inputBrake, 1.0f);
  } else if (inputGas > 0.0f && !shifting) {
    // Squat follows the real pull: half gas at 0.6 of the full acceleration gives 0.3 of
    // rotation.x.
    rotx = -rotation.x * Mathf::Clamp01(Share(inputGas * acceleration, power / 10.0f, 0.0f));
  } else {
    rotx = Mathf::Lerp(rotx, 0.0f, Mathf::Clamp01(dt * 4.0f));
  }

  // The body follows its rear axle.
  Vector3 heading = transform()->Position() - rAxlePos;
  if (heading.SqrMagnitude() > 1e-10f) transform()->SetRotation(Quaternion::LookRotation(heading));
  // Stored after the turn, so the next heading starts from the axle's final place.
  if (rAxle) rAxlePos = rAxle->Position();

  // Roll: rocks while revving in place in an outside view, leans in turns.
  if (neutral && camType != 0) {
    const float low = gearboxL.empty() ? 0.0f : gearboxL.front();
    const float high = gearboxH.empty() ? 0.0f : gearboxH.front();
    const float t = high != low ? (rpm - low) / (high - low) : 0.0f;
    rotz = rotation.y / 3.5f * Mathf::Min(t * t, 1.0f);
  } else {
    // Lean grows with the share of the steering limit in use and is reduced below 50 km/h: half
    // the limit at 25 km/h gives a quarter of rotation.y.
    rotz = rotation.y * Mathf::Clamp01(Share(Mathf::Abs(turning), currentMaxAngle, 0.0f) * Mathf::Clamp01(speed / 50.0f)) *
           Mathf::Sign(turning);
  }

  // The steering wheel turns 270 degrees for the full standstill angle, so 6 of 12 degrees give
  // -135. Half of the drift yaw is subtracted, which shows as countersteering. turningAngle must
  // not be zero.
  currentSWrot = Mathf::Lerp(currentSWrot, (turning - 0.5f * driftBodyRot) / turningAngle * -270.0f,
                             Mathf::Clamp01(dt * 7.0f));
  if (SW) SetLocalRoll(*SW, currentSWrot);

  if (extBody) {
    engine::Transform* t = extBody->transform();
    t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), Quaternion::Euler(rotx, 0.0f, rotz), dt * 5.0f));
    // The interior copies the eased rotation, so it stays aligned with the outer body.
    if (interior) interior->transform()->SetLocalRotation(t->LocalRotation());
  }

  if (rpmAngle != 0.0f && RP) {
    if (electric) {
      const float first = shiftSpeedH.empty() ? 0.0f : shiftSpeedH.front();
      // An electric car's needle shows the pedal instead of rpm, limited by speed: at the first
      // gear's top speed it reaches at most 0.7 of rpmAngle.
      rpmrot = speed > 0.0f ? rpmAngle * Mathf::Clamp01(Mathf::Min(Mathf::Max(inputGas, 0.0f),
                                                                   1.0f - 0.3f * Share(speed, first, 0.0f)))
                            : 0.0f;
      MoveNeedle(*RP, rpmrot, dt * 2.0f);
    } else {
      // The target moves at most 75 degrees per frame, which softens the rpm jump of a gear
      // change; the needle also follows more slowly while shifting.
      rpmrot = Mathf::Clamp(rpmAngle * rpm / 1000.0f, rpmrot - 75.0f, rpmrot + 75.0f);
      MoveNeedle(*RP, rpmrot, dt * (shifting ? 5.0f : 15.0f));
    }
  }

  if (!speedometrAngles.empty() && SP) {
    const engine::Vector2& first = speedometrAngles.front();
    // The angle is the sum of the segments passed. With breakpoints (60, 40) and (120, 100), 90
    // km/h gives 40 plus half of 60, which is 70. Past the last breakpoint it stays put.
    speedAngle = first.x != 0.0f ? Mathf::Clamp01(speed / first.x) * first.y : 0.0f;
    for (std::size_t i = 1; i < speedometrAngles.size(); ++i) {
      const engine::Vector2& a = speedometrAngles[i - 1];
      const engine::Vector2& b = speedometrAngles[i];
      if (b.x != a.x) speedAngle += (b.y - a.y) * Mathf::Clamp01((speed - a.x) / (b.x - a.x));
    }
    MoveNeedle(*SP, speedAngle, dt * 5.0f);
  }

  // Runs after the easing reset above and before the body is set, so the new yaw shows in this
  // frame; the front wheels take it up in the next.
  Drift();
  if (body) body->SetLocalRotation(Quaternion::Euler(0.0f, driftBodyRot, 0.0f));
}

}  // namespace driving
