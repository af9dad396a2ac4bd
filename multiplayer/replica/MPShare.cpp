/*
 * Runs both ends of a room car's stream, with remote telling replica from owner and player telling
 * a player car from a bot. On the owner, FixedUpdate samples the rigidbody into the same fields
 * that WriteStream then sends. On a replica, ReadStream fills those fields, FixedUpdate steers the
 * body by them, and Update derives wheels, lights and sounds from them. FindParts has to run
 * before LoadTuning or Update can reach a part, and a part it did not find is skipped where it
 * would be used. Reset mode travels apart from the stream, as a remote call that starts Blink.
 */
#include "multiplayer/replica/MPShare.h"

#include <cmath>
#include <cstdlib>

#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "driving/cars/CarResource.h"
#include "driving/traffic/Traffic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/utils/TextureUtils.h"
#include "multiplayer/replica/PlayerPointerView.h"
#include "platform/network/NetworkView.h"
#include "platform/network/RoomNetwork.h"
#include "platform/rooms/RoomProtocol.h"

namespace multiplayer {

using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Null when nothing lies at the path. Unlike the part helper in FindParts it logs nothing, so an
// optional part can be absent without a warning.
template <typename T>
T* ComponentAt(Transform* root, std::string_view path) {
  Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

platform::NetworkView* MPShare::View() const { return view_.Get(); }

void MPShare::Awake() {
  view_ = GetComponent<platform::NetworkView>();
  // The argument comes from another client, so an empty list or a first value that is not a bool
  // is ignored instead of being read as a mode.
  if (auto* view = View()) {
    view->RegisterRpc("RPC_PlayerResetMode", [this](const platform::rooms::RoomArray& args,
                                                    const platform::NetworkMessageInfo&) {
      const bool* on = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
      if (on) RPC_PlayerResetMode(*on);
    });
  }
}

void MPShare::OnEnable() { FindParts(); }

void MPShare::FindParts() {
  rig = GetComponent<engine::Rigidbody>();
  // An owner needs only its body, which FixedUpdate samples; everything below serves the display
  // of a replica.
  if (!remote) return;
  Transform* root = transform();
  auto part = [&](std::string_view path) -> Transform* {
    Transform* t = root->Find(path);
    if (!t) engine::Debug::LogWarning(engine::Str("MPShare '", Name(), "': no part at \"", path, "\""));
    return t;
  };
  auto wheels = [&](const std::string& folder) {
    FL = part(folder + "MPFL");
    FR = part(folder + "MPFR");
    RL = part(folder + "MPRL");
    RR = part(folder + "MPRR");
  };
  // Bots and player cars have different trees. The bot branch returns early, so the player-only
  // parts stay null on a bot.
  if (!player) {
    sound = GetComponent<engine::AudioSource>();
    wheels("LOD0/");
    RLight = ComponentAt<engine::Light>(root, "RLight");
    LLight = ComponentAt<engine::Light>(root, "LLight");
    return;
  }
  wheels("MPcar/MPbody/MPexterior/");
  extEngineSound = ComponentAt<driving::EngineSound>(root, "Sounds/MPextEngineSound");
  playerHorn = ComponentAt<engine::AudioSource>(root, "Sounds/MPplayerHorn");
  driftSound = ComponentAt<engine::AudioSource>(root, "Sounds/MPdriftSound");
  car = part("MPcar");
  extBody = part("MPcar/MPbody/MPexterior/MPextBody");
  smokeMP = ComponentAt<engine::ParticleSystem>(root, "MPcar/MPbody/MPexterior/smokeMP");
  headL = ComponentAt<driving::Flare>(root, "MPcar/MPbody/MPexterior/MPextBody/headL");
  headR = ComponentAt<driving::Flare>(root, "MPcar/MPbody/MPexterior/MPextBody/headR");
  brakeL = ComponentAt<driving::Flare>(root, "MPcar/MPbody/MPexterior/MPextBody/brakeL");
  brakeR = ComponentAt<driving::Flare>(root, "MPcar/MPbody/MPexterior/MPextBody/brakeR");
  // The paint is sought on its own object first, then on the body object. LoadTuning colours
  // whichever renderer is found and Blink toggles it.
  engine::Renderer* paint = ComponentAt<engine::Renderer>(root, "MPcar/MPbody/MPexterior/MPextBody/carPaint");
  if (!paint) paint = ComponentAt<engine::Renderer>(root, "MPcar/MPbody/MPexterior/MPextBody");
  carPaint = paint;
  Transform* collider = root->Find("MPcar/MPbody/MPexterior/MPextBody/MPcolExt");
  _mainBodyCollider = collider ? collider->gameObject() : nullptr;
  GameObject* trafficObject = GameObject::FindWithTag("Traffic");
  traffic = trafficObject ? trafficObject->GetComponent<driving::Traffic>() : nullptr;
}

void MPShare::Start() {
  // A bot replica's engine hum runs all the time; its volume follows the speed.
  if (remote && !player && sound && !sound->IsPlaying()) sound->Play();
  platform::NetworkView* view = View();
  // Only a player car with a network id that belongs to someone else gets a tag; bots and the
  // local player's car leave here.
  if (!player || !view || view->ViewID() == 0 || view->IsMine()) return;
  GameObject* tag = engine::Resources::Instantiate(kPointerPath, transform());
  if (!tag) return;
  // Lifted 3.5 along the world's up axis from wherever the template placed it, so that it floats
  // over the roof.
  tag->transform()->SetPosition(tag->transform()->Position() + Vector3::Up() * 3.5f);
  if (auto* pointer = tag->GetComponent<PlayerPointerView>()) pointer->Initialize(view);
}

void MPShare::OnDestroy() {
  // The skin's texture goes with the replica.
  _skinHandle.reset();
}

// ---- the stream ----

void MPShare::OnNetworkSerialize(platform::NetworkStream& stream, const platform::NetworkMessageInfo& info) {
  if (stream.IsWriting()) {
    WriteStream(stream);
  } else {
    ReadStream(stream, info);
  }
}

// The order and the number of values must match ReadStream exactly, since nothing in the stream
// names them. A bot stops after the first three, so player has to be equal on both ends.
void MPShare::WriteStream(platform::NetworkStream& stream) {
  stream.SendNext(rigVel);
  stream.SendNext(rigRot);
  stream.SendNext(predictedRigPos);
  if (!player) return;
  stream.SendNext(rpm);
  stream.SendNext(currentTurning);
  stream.SendNext(driftBodyRot);
  stream.SendNext(closestDistance);
  stream.SendNext(isGasPressing);
  stream.SendNext(isBrakePressing);
  stream.SendNext(horn);
  stream.SendNext(smoke);
}

void MPShare::ReadStream(platform::NetworkStream& stream, const platform::NetworkMessageInfo& info) {
  // Values land in locals first, so a message dropped below leaves the last good state untouched.
  Vector3 velocity, predicted;
  Quaternion rotation;
  float newRpm = 0.0f, turning = 0.0f, drift = 0.0f, distance = 0.0f;
  bool gas = false, brake = false, hornOn = false, smokeOn = false;
  stream.ReceiveNext(velocity);
  stream.ReceiveNext(rotation);
  stream.ReceiveNext(predicted);
  if (player) {
    stream.ReceiveNext(newRpm);
    stream.ReceiveNext(turning);
    stream.ReceiveNext(drift);
    stream.ReceiveNext(distance);
    stream.ReceiveNext(gas);
    stream.ReceiveNext(brake);
    stream.ReceiveNext(hornOn);
    stream.ReceiveNext(smokeOn);
  }
  // Whole or not at all: a short or broken message and values that are not finite are dropped.
  if (stream.Broken() || !Finite(velocity) || !Finite(predicted) || !Finite(rotation) || !std::isfinite(newRpm) ||
      !std::isfinite(turning) || !std::isfinite(drift) || !std::isfinite(distance)) {
    engine::Debug::LogWarning(engine::Str("MPShare '", Name(), "': a broken state message was dropped"));
    return;
  }
  // A rotation near zero length cannot be normalized. Components that are finite but huge can
  // overflow the dot product to infinity, hence the second test. Other lengths pass, because the
  // rotation is normalized where it is used.
  const float norm = std::sqrt(Quaternion::Dot(rotation, rotation));
  if (!(norm > 1e-6f) || !std::isfinite(norm)) {
    engine::Debug::LogWarning(engine::Str("MPShare '", Name(), "': a state message without a rotation was dropped"));
    return;
  }

  // Must be copied before rigVel is overwritten: UpdateBot compares the two to see whether the car
  // slowed between messages.
  prevRigvel = rigVel;
  rigVel = velocity;
  rigRot = rotation;
  predictedRigPos = predicted;
  // The server's stamp against its clock now, both in milliseconds; at most a second.
  const auto delta = static_cast<std::int32_t>(platform::RoomNetwork::ServerTimestamp() - info.serverTimestampMs);
  // The sign is dropped, so a stamp slightly ahead of the local clock counts as a small lag too:
  // 250 ms gives 0.25, and -30 ms gives 0.03. Widening before abs keeps the lowest 32-bit value
  // from overflowing.
  lag = std::min(kMaxLag, static_cast<float>(std::abs(static_cast<long long>(delta))) / 1000.0f);
  const Vector3 position = rig ? rig->Position() : transform()->Position();
  // Measured once per message and then held: FixedUpdate uses it as the pace for closing this gap
  // until the next message.
  dist = Vector3::Distance(position, predictedRigPos);
  // Finite positions can still be far enough apart to overflow the distance. Zero then prevents
  // the snap below and makes the correcting step in FixedUpdate zero.
  if (!std::isfinite(dist)) dist = 0.0f;
  // Snaps when the gap is over 7 m and would take more than two seconds at the streamed speed. At
  // 10 m off, 4 m/s gives 0.4 and snaps, while 6 m/s gives 0.6 and is left to the smoothing.
  if (dist > 7.0f && rigVel.Magnitude() / dist < 0.5f) {
    if (rig) {
      rig->SetPosition(predictedRigPos);
      rig->SetRotation(rigRot.Normalized());
      rig->SetVelocity(rigVel);
    } else {
      transform()->SetPositionAndRotation(predictedRigPos, rigRot.Normalized());
    }
  }
  if (player) {
    rpm = newRpm;
    currentTurning = turning;
    driftBodyRot = drift;
    closestDistance = distance;
    isGasPressing = gas;
    isBrakePressing = brake;
    horn = hornOn;
    smoke = smokeOn;
  }
  // Reached only by an accepted message; a dropped one does not release the replica from its spawn
  // place.
  received_ = true;
}

// ---- each physics step ----

void MPShare::FixedUpdate() {
  if (!rig) return;
  if (!remote) {
    rigVel = rig->Velocity();
    rigRot = rig->Rotation();
    const Vector3 position = rig->Position();
    if (player) {
      // One second ahead at the mean of the present and the predicted velocity: from z = 100 with
      // 20 m/s now and 30 m/s predicted, the target is z = 125.
      predictedRigPos = position + (rigVel + predictedVelocity) * 0.5f;
    } else if (active) {
      predictedRigPos = position + rigVel;
    } else {
      // An idle bot streams the origin and no velocity. With zero speed the ratio in ReadStream is
      // 0, so a replica more than 7 m from the origin snaps there at once.
      predictedRigPos = Vector3::Zero();
      rigVel = Vector3::Zero();
    }
    return;
  }
  // Without this the body would start turning towards the identity rotation, the default of
  // rigRot, before any message has come.
  if (!received_) return;
  const float dt = engine::Time::FixedDeltaTime();
  const float rate = static_cast<float>(platform::RoomNetwork::SerializationRate());
  const Quaternion current = rig->Rotation().Normalized();
  const Quaternion target = rigRot.Normalized();
  const float angle = Quaternion::Angle(current, target);
  // Each step turns by a fixed share of the angle still left, so the turn eases out. With a rate
  // of 10 and 30 degrees to go, the step is 6 degrees.
  rig->SetRotation(Quaternion::RotateTowards(current, target, 2.0f * angle / rate));
  // The gap measured at the last message closes in about 1 / (1 + lag) seconds. With dt 0.02, dist
  // 20 and lag 0.5 the step is 0.6 m; MoveTowards stops at the target, so a late message causes no
  // overshoot.
  Vector3 position = Vector3::MoveTowards(rig->Position(), predictedRigPos, dt * dist * (lag + 1.0f));
  // The step adds the velocity back when it moves the body.
  rig->SetPosition(position - rigVel * dt);
  rig->SetVelocity(rigVel);
  // Metres per second to km/h, the unit Update and UpdateBot expect: 20 m/s becomes 72.
  speed = rig->Velocity().Magnitude() * 3.6f;
}

// ---- each frame ----

void MPShare::Update() {
  if (!remote) return;
  const float dt = engine::Time::DeltaTime();
  // Degrees for this frame: 72 km/h over 0.02 s gives 72. That matches rolling without slip for a
  // wheel radius of about 0.32 m.
  const float spin = dt * speed * 50.0f;
  if (FL) FL->Rotate(Vector3(spin, 0.0f, 0.0f));
  if (RL) RL->Rotate(Vector3(spin, 0.0f, 0.0f));
  if (FR) FR->Rotate(Vector3(-spin, 0.0f, 0.0f));
  if (RR) RR->Rotate(Vector3(-spin, 0.0f, 0.0f));
  if (player) {
    UpdatePlayer(dt);
  } else {
    UpdateBot(dt);
  }
}

void MPShare::UpdateBot(float) {
  // Full at 120 km/h and held there. At 60 km/h the share is 0.5, giving half volume and a pitch
  // of 0.7.
  const float share = Mathf::Clamp01(speed / 120.0f);
  if (sound) {
    sound->SetVolume(share);
    sound->SetPitch(0.4f + 0.6f * share);
  }
  engine::Light* lights[] = {RLight.Get(), LLight.Get()};
  if (speed < 5.0f) {
    // Hazard lights: one period per 0.8 s.
    const float intensity = Mathf::PingPong(engine::Time::GameTime() * 2.5f, 1.0f) > 0.5f ? 1.1f : 0.0f;
    for (engine::Light* light : lights) {
      if (!light) continue;
      light->SetColor(engine::Color(1.0f, 1.0f, 0.0f, 1.0f));
      light->SetIntensity(intensity);
    }
    return;
  }
  // Brighter red while the latest message is slower than the one before it. The result holds until
  // another message arrives, since both velocities change only in ReadStream.
  const float intensity = rigVel.Magnitude() < prevRigvel.Magnitude() ? 1.2f : 0.9f;
  for (engine::Light* light : lights) {
    if (!light) continue;
    light->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    light->SetIntensity(intensity);
  }
}

void MPShare::UpdatePlayer(float dt) {
  // The order is -1 until the owner is known, so the sign is tested before the cast to an unsigned
  // index.
  if (traffic && roomPlayerOrder >= 0 && static_cast<std::size_t>(roomPlayerOrder) < traffic->trafficDistPos.size()) {
    traffic->trafficDistPos[static_cast<std::size_t>(roomPlayerOrder)] = closestDistance;
  }
  // Steering follows at no more than 30 degrees per second. RotateAround adds to the wheel's
  // present pose, so only this frame's difference is applied: from 0 to 10 degrees at 0.02 s per
  // frame, steps of 0.6 take 17 frames.
  nextWheelsTurningAngle = Mathf::MoveTowards(nextWheelsTurningAngle, currentTurning, dt * 30.0f);
  const float steer = nextWheelsTurningAngle - prevWheelsTurningAngle;
  for (Transform* wheel : {FL.Get(), FR.Get()}) {
    if (wheel) wheel->RotateAround(wheel->Position(), Vector3::Up(), steer);
  }
  prevWheelsTurningAngle = nextWheelsTurningAngle;

  // The stream carries a level, not an event, so the playing state is checked to start the sound
  // once rather than restart it every frame.
  if (horn) {
    if (playerHorn && !playerHorn->IsPlaying()) playerHorn->Play();
  } else if (playerHorn && playerHorn->IsPlaying()) {
    playerHorn->Stop();
  }
  for (driving::Flare* flare : {headL.Get(), headR.Get()}) {
    if (flare) flare->SetBrightness(horn ? 0.5f : 0.2f);
  }
  for (driving::Flare* flare : {brakeL.Get(), brakeR.Get()}) {
    if (flare) flare->SetBrightness(isBrakePressing ? 0.6f : 0.3f);
  }
  if (smoke) {
    if (smokeMP && !smokeMP->IsEmitting()) smokeMP->Play();
    if (driftSound && !driftSound->IsPlaying()) driftSound->Play();
  } else {
    if (smokeMP && smokeMP->IsEmitting()) smokeMP->Stop();
    if (driftSound && driftSound->IsPlaying()) driftSound->Stop();
  }
  if (car) {
    const Quaternion target = Quaternion::Euler(0.0f, driftBodyRot, 0.0f);
    // The body turns by the remaining angle divided by the send rate in each frame, which eases it
    // into the drift yaw: 20 degrees off at a rate of 10 gives 2 degrees.
    const float angle = Quaternion::Angle(car->LocalRotation(), target);
    const float rate = static_cast<float>(platform::RoomNetwork::SerializationRate());
    car->SetLocalRotation(Quaternion::RotateTowards(car->LocalRotation(), target, angle / rate));
  }
  if (extEngineSound) {
    // Limited to 10000 rpm per second, so a jump of 3000 between messages is spread over 0.3 s
    // instead of being heard as a step.
    extEngineSound->SetCurrentRpm(Mathf::MoveTowards(extEngineSound->CurrentRpm(), rpm, dt * 10000.0f));
    extEngineSound->SetGasPedalPressing(isGasPressing);
  }
}

// ---- the owner's look ----

void MPShare::LoadTuning(float clearance, const engine::Color& carPaintColor, const engine::Color& wheelsPaintColor,
                         const engine::Color& attenuationColor, const std::string& carName,
                         const std::string& skinName) {
  // Material slots: the replicas draw their paint and their wheels with one material
  // each, so the block of the renderer is the block of that slot.
  if (carPaint) {
    engine::MaterialPropertyBlock block;
    // The current block is read first because setting a block replaces the old one; properties not
    // touched here would otherwise be lost.
    carPaint->GetPropertyBlock(block);
    block.SetColor("_Color", carPaintColor);
    block.SetColor("_FreshnelColor", attenuationColor);
    carPaint->SetPropertyBlock(block);
    if (skinName.empty()) {
      block.SetTexture("_MainTex", framework::TextureUtils::EmptyTexture());
      // The name becomes part of a resource path, so it must pass the room-name check. The colours
      // were applied before this, so a refused name still leaves the car painted.
      carPaint->SetPropertyBlock(block);
    } else if (platform::rooms::IsValidRoomName(carName)) {
      // A skin the catalogue holds loads its texture from the remote content; one it
      // does not hold (or a failed load) leaves the material's own texture.
      if (auto resource = driving::CarResource::Load("Cars/" + carName)) {
        driving::CarSkin skin;
        if (resource->customizationConfig().GetSkin(skinName, skin) && !skin.skinReference().empty()) {
          // The remote content catalogue is not part of this build: the load ends at once
          // without a texture.
          _skinHandle = std::make_shared<engine::AsyncOperation>();
          _skinHandle->Finish();
        }
      }
    }
  }
  // Starts empty, unlike the paint's block, so whatever block a wheel's renderer had before is
  // replaced.
  engine::MaterialPropertyBlock wheels;
  wheels.SetColor("_Color", wheelsPaintColor);
  for (Transform* wheel : {FL.Get(), FR.Get(), RL.Get(), RR.Get()}) {
    if (!wheel) continue;
    // The wheel's own renderer, or that of its rim.
    engine::Renderer* renderer = wheel->gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) renderer = ComponentAt<engine::Renderer>(wheel, "rim");
    if (renderer) renderer->SetPropertyBlock(wheels);
  }
  // Sets the whole local position, so x and z return to 0. The collider hangs below this part and
  // moves with it, while the wheels are its siblings and stay on the road.
  if (extBody) extBody->SetLocalPosition(Vector3::Up() * clearance);
}

// ---- reset mode ----

void MPShare::PlayerResetMode(bool isActive) {
  // Only sends, and only inside a room; _isResetMode is written by the receiver.
  platform::NetworkView* view = View();
  if (!view || !platform::RoomNetwork::Client().InRoom()) return;
  view->RPC("RPC_PlayerResetMode", {isActive});
}

void MPShare::RPC_PlayerResetMode(bool isActive) {
  _isResetMode = isActive;
  // A repeated "on" must not start a second routine that would toggle the same renderer. An "off"
  // only clears the flag, and Blink ends by itself.
  if (isActive && !blinking_) StartRoutine(Blink());
}

engine::Routine MPShare::Blink() {
  blinking_ = true;
  // ReplicaCarTemplates::ConfigureLayers turns off this layer's collisions with cars and traffic,
  // so the blinking car can be driven through.
  if (_mainBodyCollider) _mainBodyCollider->SetLayer(engine::LayerMask::NameToLayer("ResetOpponent"));
  // The flag is tested once per half-second cycle, so solid collisions return up to 0.5 s after
  // reset mode ends. Waits run in real time and ignore the time scale.
  while (_isResetMode) {
    co_await engine::WaitForSecondsRealtime(0.25f);
    if (carPaint) carPaint->SetEnabled(false);
    co_await engine::WaitForSecondsRealtime(0.25f);
    if (carPaint) carPaint->SetEnabled(true);
  }
  if (_mainBodyCollider) _mainBodyCollider->SetLayer(engine::LayerMask::NameToLayer("player"));
  if (carPaint) carPaint->SetEnabled(true);
  blinking_ = false;
}

}  // namespace multiplayer
