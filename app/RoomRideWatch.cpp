/*
 * Gathers the summary of a room ride from an end-of-frame hook and three network events. Follow
 * waits until the player car is in a multiplayer game and its countdown is over; Begin then
 * records the room and its rules and binds the events. After that, Snapshot renews the standings
 * and car counts each frame, as long as the ride has not been ended by an event and the room has
 * at least as many players as at the start. The first event fixes the reason for the end and, with
 * it, the last snapshot.
 */
#include "app/RoomRideWatch.h"

#include <algorithm>
#include <cmath>

#include "driving/car/Car.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "economy/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/replica/MPShare.h"
#include "multiplayer/replica/PlayerPointerView.h"
#include "platform/network/RoomNetwork.h"

namespace app {

nlohmann::ordered_json RoomSummary::ToJson() const {
  nlohmann::ordered_json standingsJson = nlohmann::ordered_json::array();
  for (const RoomStanding& s : standings) {
    standingsJson.push_back({{"name", s.name},
                             {"number", s.number},
                             {"distance", std::round(static_cast<double>(s.distance) * 10.0) / 10.0},
                             {"local", s.local}});
  }
  return {
      {"mode", mode},
      {"room", room},
      {"master", master},
      {"players", players},
      {"end", end},
      {"rejoined", rejoined},
      {"rules", {{"collide", collide}, {"noCrash", noCrash}}},
      {"cars", {{"bots", bots}, {"botReplicas", botReplicas}, {"playerReplicas", playerReplicas}, {"nameTags", nameTags}}},
      {"standings", standingsJson},
      {"road", std::round(static_cast<double>(road) * 10.0) / 10.0},
  };
}

RoomRideWatch::RoomRideWatch() {
  hook_ = engine::Engine::AddFrameHook(engine::FramePhase::EndOfFrame, [this] { Follow(); });
}

RoomRideWatch::~RoomRideWatch() {
  engine::Engine::RemoveFrameHook(hook_);
  // The handlers bound in Begin point at this object, so they are taken off before it goes. If no
  // ride began, network_ was never set and there is nothing to undo.
  if (multiplayer::NetworkManager* network = network_.Get()) {
    network->MasterLeftGame -= engine::Action<>::Bind(this, &RoomRideWatch::OnMasterLeft);
    network->AllPlayersLeftGame -= engine::Action<>::Bind(this, &RoomRideWatch::OnAllLeft);
    network->Disconnect -= engine::Action<multiplayer::DisconnectCause>::Bind(this, &RoomRideWatch::OnDisconnect);
  }
}

void RoomRideWatch::Follow() {
  driving::Car* car = driving::Car::player.Get();
  if (!started_) {
    if (!car || !car->_isMultiplayerGame || car->IsCountingDown()) return;
    Begin();
  }
  const auto& client = platform::RoomNetwork::Client();
  // A rejoin counts only after a lost connection. The test has to stand before the return below,
  // which skips the rest once the ride has ended.
  if (summary_.end == "Disconnect" && client.InRoom() && client.Rejoined()) summary_.rejoined = true;
  if (summary_.end != "time") return;
  const auto* room = client.CurrentRoom();
  // If a room started with 4 players and now has 3, the standings stay as they were on the last
  // frame with 4.
  if (room && room->PlayerCount() >= summary_.players) Snapshot();
}

void RoomRideWatch::Begin() {
  started_ = true;
  network_ = framework::GameContext::NetworkManager();
  multiplayer::NetworkManager* network = network_.Get();
  const auto& client = platform::RoomNetwork::Client();
  if (economy::GameSession* session = framework::GameContext::GameSession()) {
    summary_.mode = session->UserGameDataContainer()->NetworkGameMode() == multiplayer::NetworkGameMode::PrivateGame
                        ? "PrivateGame"
                        : "QuickGame";
  }
  if (const auto* room = client.CurrentRoom()) {
    summary_.room = room->name;
    summary_.players = room->PlayerCount();
  }
  summary_.master = client.IsMasterClient();
  if (driving::Car* car = driving::Car::player.Get()) {
    summary_.collide = car->_friendlyFire;
    summary_.noCrash = car->_noCrashGame;
  }
  if (network) {
    network->MasterLeftGame += engine::Action<>::Bind(this, &RoomRideWatch::OnMasterLeft);
    network->AllPlayersLeftGame += engine::Action<>::Bind(this, &RoomRideWatch::OnAllLeft);
    network->Disconnect += engine::Action<multiplayer::DisconnectCause>::Bind(this, &RoomRideWatch::OnDisconnect);
  }
  Snapshot();
}

void RoomRideWatch::Snapshot() {
  const auto& client = platform::RoomNetwork::Client();
  const auto* room = client.CurrentRoom();
  driving::Car* car = driving::Car::player.Get();
  const driving::Traffic* traffic = car ? car->traffic.Get() : nullptr;
  // Leaving before the clear keeps the last standings when the room or the traffic is gone.
  if (!room || !traffic) return;
  summary_.road = traffic->path ? traffic->path->Path().length : 0.0f;
  summary_.standings.clear();
  for (const auto& player : room->players) {
    if (player.isInactive) continue;
    RoomStanding s;
    s.name = player.nickName;
    s.number = player.playerNumber;
    s.local = player.isLocal;
    if (s.local) {
      s.distance = car->closestDistance.x;
    } else if (s.number >= 0 && static_cast<std::size_t>(s.number) < traffic->trafficDistPos.size()) {
      s.distance = traffic->trafficDistPos[static_cast<std::size_t>(s.number)] - 200.0f;
    }
    summary_.standings.push_back(std::move(s));
  }
  // Sorting by player number makes the result independent of the order in which the room lists its
  // players.
  std::sort(summary_.standings.begin(), summary_.standings.end(),
            [](const RoomStanding& a, const RoomStanding& b) { return a.number < b.number; });
  // The counts start from zero on each snapshot, or they would grow with every frame. A share with
  // player set is a player's car and counts only when remote; the others are traffic, split into
  // this player's own bots and replicas.
  summary_.bots = summary_.botReplicas = summary_.playerReplicas = 0;
  for (const multiplayer::MPShare* share : engine::Object::FindObjectsOfType<multiplayer::MPShare>()) {
    if (share->player) {
      summary_.playerReplicas += share->remote ? 1 : 0;
    } else {
      (share->remote ? summary_.botReplicas : summary_.bots) += 1;
    }
  }
  summary_.nameTags = static_cast<int>(engine::Object::FindObjectsOfType<multiplayer::PlayerPointerView>().size());
}

void RoomRideWatch::Ended(const char* why) {
  // The first reason stays: a Disconnect that comes after MasterLeftGame does not replace it. Once
  // end is no longer "time", Follow takes no more snapshots and EndedByRoom answers true.
  if (summary_.end == "time") summary_.end = why;
}

}  // namespace app
