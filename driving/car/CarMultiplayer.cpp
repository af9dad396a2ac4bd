// Car in a multiplayer room: the room's events that end the ride, the side-by-side
// start placed by the master, the respawn a second after a crash with the ghost mode
// that follows it, and the values the other players' replicas read each frame.

#include <algorithm>
#include <cmath>

#include "driving/car/Car.h"
#include "driving/car/EngineSound.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "multiplayer/NetworkConstant.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/replica/MPShare.h"

namespace driving {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The room's ghost: a blink half, in real seconds.
constexpr float kBlink = 0.15f;

void Show(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void Hide(const engine::Ref<engine::MeshRenderer>& renderer, bool hidden) {
  if (renderer) renderer->SetEnabled(!hidden);
}

void SetColliderLayer(const engine::Ref<engine::Collider>& collider, int layer) {
  if (collider) collider->gameObject()->SetLayer(layer);
}

}  // namespace

// ---- the room's events ----

void Car::OnEnable() {
  // Only a room ride listens to the room: a dropped connection must not end a ride of one's own.
  if (!_isMultiplayerGame || !_networkManager) return;
  if (_networkManager->IsMasterClient()) {
    _networkManager->AllPlayersLeftGame += engine::Action<>::Bind(this, &Car::OnGameOver);
  } else {
    _networkManager->MasterLeftGame += engine::Action<>::Bind(this, &Car::OnGameOver);
  }
  _networkManager->Disconnect +=
      engine::Action<platform::rooms::DisconnectCause>::Bind(this, &Car::NetworkManagerOnDisconnect);
}

void Car::OnDisable() {
  if (!_networkManager) return;
  _networkManager->AllPlayersLeftGame -= engine::Action<>::Bind(this, &Car::OnGameOver);
  _networkManager->MasterLeftGame -= engine::Action<>::Bind(this, &Car::OnGameOver);
  _networkManager->Disconnect -=
      engine::Action<platform::rooms::DisconnectCause>::Bind(this, &Car::NetworkManagerOnDisconnect);
}

void Car::NetworkManagerOnDisconnect(platform::rooms::DisconnectCause) { OnGameOver(); }

void Car::OnGameOver() {
  // Ended once, whichever of the master's leave, the last other player's and a drop comes first.
  if (_roomRideEnded) return;
  _roomRideEnded = true;
  if (_networkManager) {
    _networkManager->Disconnect -=
        engine::Action<platform::rooms::DisconnectCause>::Bind(this, &Car::NetworkManagerOnDisconnect);
    // From here the game-over routine takes the single-player way to the results.
    _networkManager->isMultiplayer = false;
  }
  MPFinishGame();
}

void Car::MPFinishGame() {
  crashHeight = cam ? cam->Position().y - transform()->Position().y : 0.0f;
  StartRoutine(GameOver(1.5f));
}

// ---- the start ----

void Car::StartRoomRide() {
  if (!_isMultiplayerGame || !_networkManager) {
    Show(masterLeftGameText, false);
    Show(allPlayersLeftGameText, false);
    _playerNumber = 0;
    return;
  }
  const bool master = _networkManager->IsMasterClient();
  Show(allPlayersLeftGameText, master);
  Show(masterLeftGameText, !master);
  _playerNumber = std::max(0, _networkManager->LocalPlayerNumber());
  _friendlyFire = multiplayer::NetworkManager::GetRoomProperty(multiplayer::NetworkConstant::PLAYERS_FRIENDLY_FIRE, false);
  _noCrashGame = multiplayer::NetworkManager::GetRoomProperty(multiplayer::NetworkConstant::NO_CRASH_GAME, false);
}

float Car::RoomStartLane() const {
  const float w = traffic ? traffic->lines[0] * 2.0f / 1.5f : 0.0f;
  // Every number has its place: the count covers the highest number, never 0 or -1.
  const int players = std::max({_networkManager ? _networkManager->PlayerNumberSlots() : 1, _playerNumber + 1, 1});
  return w + std::abs(w) * 2.0f * static_cast<float>(_playerNumber + 1) / static_cast<float>(players + 1);
}

int Car::PlaceInRoom(VertexPath& path, int index, float startDist, bool isFlipped) {
  const float lane = RoomStartLane();
  if (startDist < 0.0f) {
    PlaceAt(path.GetLinePositionAtIndex(index, lane), path.GetLinePositionAtIndex(index - 1, lane));
    closestDistance = path.GetClosestDistance(transform()->Position(), index, false);
    if (_networkManager && _networkManager->IsMasterClient()) {
      _networkManager->PlacePlayersAtIndex(closestDistance.x, traffic && traffic->isFlipped());
    }
    return index;
  }
  if (traffic && traffic->isFlipped() != isFlipped) traffic->FlipDirection();
  VertexPath* road = RoadPath();
  VertexPath& p = road ? *road : path;
  PlaceAt(p.GetLinePositionAtDistance(startDist, lane), p.GetLinePositionAtDistance(startDist - 5.0f, lane));
  index = p.GetNextIndexAtDistance(startDist);
  closestDistance = p.GetClosestDistance(transform()->Position(), index, false);
  return index;
}

// ---- respawn and ghost mode ----

void Car::MPRestart() {
  VertexPath* path = RoadPath();
  if (!path) return;
  const int n = path->NumPoints();
  const int index = std::clamp(static_cast<int>(closestDistance.y), 0, std::max(0, n - 1));
  PlaceAt(path->GetPositionAtIndex(index), path->GetPositionAtIndex(index - 1));
  closestDistance = path->GetClosestDistance(transform()->Position(), index, false);
  // The ride goes on: score, trip, records of the ride and the traffic are kept.
  ResetDriveState();
  WriteTrackedPoint();
  ResumeAfterPlacement();
}

engine::Routine Car::IEResetMode() {
  const int ghost = engine::LayerMask::NameToLayer("Reset");
  const int normal = engine::LayerMask::NameToLayer("player");
  isResetMode = true;
  SetColliderLayer(colExt, ghost);
  SetColliderLayer(colInt, ghost);
  if (mPShare) mPShare->PlayerResetMode(true);
  Hide(_bodyMeshRenderer, true);

  for (bool hidden : {false, true, false, true}) {
    co_await engine::WaitForSecondsRealtime(kBlink);
    Hide(_bodyMeshRenderer, hidden);
  }
  co_await engine::WaitForSecondsRealtime(kBlink);
  Hide(_bodyMeshRenderer, false);

  const int mask = engine::LayerMask::GetMask({"player", "traffic", "ResetOpponent"});
  auto blocked = [&] {
    if (!_bodyMeshRenderer) return false;
    const Vector3 half = _bodyMeshRenderer->Bounds().Size() * 0.5f;
    // The car's own colliders are on the ghost layer; anything else there blocks it.
    auto found = engine::Physics::OverlapBox(transform()->Position(), half, Quaternion::Identity(), mask,
                                             engine::QueryTriggerInteraction::Ignore, transform());
    if (found.size() > 2) found.resize(2);
    return !found.empty();
  };
  while (blocked()) {
    co_await engine::WaitForSecondsRealtime(kBlink);
    Hide(_bodyMeshRenderer, true);
    co_await engine::WaitForSecondsRealtime(kBlink);
    Hide(_bodyMeshRenderer, false);
  }
  Hide(_bodyMeshRenderer, false);
  SetColliderLayer(colExt, normal);
  SetColliderLayer(colInt, normal);
  isResetMode = false;
  if (mPShare) mPShare->PlayerResetMode(false);
}

// ---- the replicas' values ----

void Car::MPShareUpdate() {
  if (!mPShare) return;
  multiplayer::MPShare& share = *mPShare;
  share.rpm = rpm;
  share.currentTurning = currentTurning;
  share.driftBodyRot = driftBodyRot;
  share.closestDistance = closestDistance.x + 200.0f;
  share.isGasPressing = extEngineSound && extEngineSound->GasPedalPressing();
  share.horn = horn;
  share.smoke = driftSound && driftSound->IsPlaying();
  if (inputBrake < 0.0f) {
    const float bodySpeed = rig ? rig->Velocity().Magnitude() : 0.0f;
    share.isBrakePressing = true;
    share.predictedVelocity = forceDir * std::max(0.0f, bodySpeed - brakeforce / speedMultiplier * 0.1f);
  } else {
    share.isBrakePressing = false;
    share.predictedVelocity = rig ? rig->Velocity() : Vector3::Zero();
  }
}

}  // namespace driving
