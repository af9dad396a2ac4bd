#pragma once
// MPShare: the networked part of every car of a room ride: each player's own car,
// the master's traffic bots, and the replicas of both on the other players.
//
// On the owner's side it gathers the car's state (the driving code writes the
// player car's values every frame, a bot its driving flag) and streams it; on a
// replica it reads that stream and makes the copy follow: the body moves towards the
// predicted position with lag-scaled smoothing and snaps when far off and slow; it
// turns and spins the wheels, drives lights, flares, horn, tyre smoke and engine
// sound, shows the owner's paint, wheel colour, skin and clearance, blinks while its
// owner is in reset mode, and carries a name tag over every remote player car.
// Player replicas also write their owner's distance into the race's distance table.
//
// Stream of one car, in order: velocity, rotation, predicted position (every car);
// rpm, steering angle, drift yaw, distance + 200, gas, brake, horn, smoke (player
// cars). The lag used for smoothing comes from the server's stamp and is held to at
// most 1 s; a message with a value that is not finite is dropped whole.
//
// A replica finds its parts below its root when it is enabled (a player replica:
// "MPcar" with "MPbody/MPexterior/..." as listed in MPShare.cpp; a bot replica: the
// wheels "LOD0/MP*", the lights "RLight" and "LLight").

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/network/NetworkStream.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine
namespace driving {
class EngineSound;
class Flare;
class Traffic;
}  // namespace driving
namespace platform {
class NetworkView;
}

namespace multiplayer {

class MPShare : public engine::Behaviour, public platform::INetworkObserved {
 public:
  // The name tag's resource template.
  static constexpr const char* kPointerPath = "PlayerPointerCanvas";
  // Most seconds of lag the smoothing takes into account.
  static constexpr float kMaxLag = 1.0f;

  // ---- set in the template ----
  bool player = false;  // a player car, else a traffic bot
  bool remote = false;  // a replica, else the owner
  int carPaintOrder = 0;
  int wheelsPaintOrder = 0;

  // ---- owner ----
  bool active = false;  // bot: driving (written by the bot each frame)

  // The player number of the car's owner (set by the spawn event's receiver).
  int roomPlayerOrder = -1;

  engine::Ref<engine::Rigidbody> rig;
  engine::Ref<engine::Transform> FL, FR, RL, RR, car, extBody;
  engine::Ref<engine::AudioSource> playerHorn, driftSound, sound;
  engine::Ref<driving::EngineSound> extEngineSound;
  engine::Ref<engine::ParticleSystem> smokeMP;
  engine::Ref<driving::Flare> headL, headR, brakeL, brakeR;
  engine::Ref<engine::Light> RLight, LLight;
  engine::Ref<engine::GameObject> _mainBodyCollider;
  engine::Ref<engine::Renderer> carPaint;
  engine::Ref<driving::Traffic> traffic;

  // ---- the streamed state ----
  float speed = 0.0f;  // replica, km/h
  float lag = 0.0f;
  float dist = 0.0f;
  engine::Vector3 rigVel, prevRigvel, predictedRigPos, predictedVelocity;
  engine::Quaternion rigRot = engine::Quaternion::Identity();
  float rpm = 0.0f, currentTurning = 0.0f, driftBodyRot = 0.0f, closestDistance = 0.0f;
  bool isGasPressing = false, isBrakePressing = false, horn = false, smoke = false;

  bool _isResetMode = false;
  float prevWheelsTurningAngle = 0.0f, nextWheelsTurningAngle = 0.0f;
  // The skin texture's load; released with the component.
  std::shared_ptr<engine::AsyncOperation> _skinHandle;

  // The first stream message has arrived (until then the replica stands where it spawned).
  bool HasReceivedState() const { return received_; }

  // The owner's look on a replica.
  void LoadTuning(float clearance, const engine::Color& carPaintColor, const engine::Color& wheelsPaintColor,
                  const engine::Color& attenuationColor, const std::string& carName, const std::string& skinName);
  // The local car enters or leaves reset mode: tells the other players (not kept for later joiners).
  void PlayerResetMode(bool isActive);
  // The remote call's receiver on a replica.
  void RPC_PlayerResetMode(bool isActive);

  void OnNetworkSerialize(platform::NetworkStream& stream, const platform::NetworkMessageInfo& info) override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void WriteStream(platform::NetworkStream& stream);
  void ReadStream(platform::NetworkStream& stream, const platform::NetworkMessageInfo& info);
  void UpdateBot(float dt);
  void UpdatePlayer(float dt);
  engine::Routine Blink();
  platform::NetworkView* View() const;

  engine::Ref<platform::NetworkView> view_;
  bool received_ = false;
  bool blinking_ = false;
};

}  // namespace multiplayer
