/*
 * Keeps the rows of a room ride's standings in step with the race. Awake finds the traffic table
 * and the network manager, Start makes the rows and then sets enabledPlayerList, and from then on
 * LateUpdate periodically measures the distances and reorders the rows. The same rows sit in two
 * containers: _playerNodes finds a row by actor number when a player leaves, and _playerPlace is
 * the list that gets measured and sorted. A row's player number, not its actor number, is the
 * index into the distance table.
 */
#include "multiplayer/standings/RacePlayerList.h"

#include <algorithm>
#include <cmath>

#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/standings/PlayerListNode.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

namespace {

// The table's entry for a player number, or null when the number has none.
const float* Entry(const driving::Traffic* traffic, int number) {
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (!traffic || number < 0 || static_cast<std::size_t>(number) >= traffic->trafficDistPos.size()) return nullptr;
  return &traffic->trafficDistPos[static_cast<std::size_t>(number)];
}

}  // namespace

RacePlayerList* RacePlayerList::Build(engine::RectTransform* hud) {
  PlayerListNode::RegisterTemplate();
  engine::RectTransform* rect = engine::RectTransform::Create("RacePlayerList", hud);
  rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetAnchoredPosition({20.0f, -90.0f});
  // Room for four rows, each 32 high plus the spacing of 4. The layout leaves the row height
  // alone, so the two figures must change together with the row template.
  rect->SetSizeDelta({260.0f, 4 * 36.0f});
  auto* layout = rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(4.0f);
  layout->SetChildControlHeight(false);
  return rect->gameObject()->AddComponent<RacePlayerList>();
}

bool RacePlayerList::IsMultiplayer() const { return _networkManager && _networkManager->isMultiplayer; }

void RacePlayerList::Awake() {
  engine::GameObject* trafficObject = engine::GameObject::FindWithTag("Traffic");
  _traffic = trafficObject ? trafficObject->GetComponent<driving::Traffic>() : nullptr;
  _networkManager = framework::GameContext::NetworkManager();
  if (!IsMultiplayer()) return;
  const int count = std::max(0, _networkManager->PlayerCountInRoom());
  _playerPlace.reserve(static_cast<std::size_t>(count));
  // Makes the first refresh due as soon as the clock has moved on, without waiting for
  // refreshTimeDelay.
  _refreshTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void RacePlayerList::OnEnable() { platform::RoomNetwork::AddCallbackTarget(this); }
void RacePlayerList::OnDisable() { platform::RoomNetwork::RemoveCallbackTarget(this); }

void RacePlayerList::Start() {
  if (!IsMultiplayer()) return;
  const platform::rooms::RoomInfo* room = platform::RoomNetwork::Client().CurrentRoom();
  const platform::rooms::RoomPlayer* local = platform::RoomNetwork::Client().LocalPlayer();
  // Leaves enabledPlayerList false, so LateUpdate stays idle.
  if (!room || !local) return;
  _currentPlayerIndex = local->playerNumber;
  if (PlayerListNode* own = AddPlayerToRaceList(*local)) {
    own->Highlight();
    // The text overload leaves the row's stored distance at 0, which the sort relies on to bring
    // this row to the top end.
    own->SetDistance(std::string());
    own->SetAsFirstSibling();
  }
  for (const platform::rooms::RoomPlayer& player : room->players) {
    if (player.isLocal || player.isInactive) continue;
    AddPlayerToRaceList(player);
  }
  enabledPlayerList = true;
}

PlayerListNode* RacePlayerList::AddPlayerToRaceList(const platform::rooms::RoomPlayer& player) {
  engine::GameObject* row = engine::Resources::Instantiate(playerNode, transform());
  PlayerListNode* node = row ? row->GetComponent<PlayerListNode>() : nullptr;
  if (!node) return nullptr;
  node->SetPlayerNickname(player.nickName);
  node->playerNumber = player.playerNumber;
  _playerPlace.emplace_back(node);
  _playerNodes[player.actorNumber] = node;
  row->SetActive(true);
  return node;
}

// Takes the shorter way round a loop: on a path of 1000, positions 50 and 950 are 900 apart one
// way and 100 the other, so the result is 100. The gap must not exceed pathLength, or the result
// turns negative.
float RacePlayerList::DistanceBetweenDistanceMin(float start, float end, float pathLength) {
  const float d = std::abs(start - end);
  return std::min(d, pathLength - d);
}

void RacePlayerList::LateUpdate() {
  if (!enabledPlayerList) return;
  const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  if (!(now > _refreshTime)) return;
  _refreshTime = now + refreshTimeDelay;
  // Distances come first, because the sort reads the values stored in the rows.
  UpdateDistanceBetweenPlayers();
  SortNodesByDistance();
}

void RacePlayerList::UpdateDistanceBetweenPlayers() {
  const float* mine = Entry(_traffic.Get(), _currentPlayerIndex);
  // A non-null entry also proves that _traffic is set, so it can be dereferenced here. On this
  // early return the rows keep their last distances.
  if (!mine || !_traffic->path) return;
  const float length = _traffic->path->Path().length;
  std::erase_if(_playerPlace, [](const engine::Ref<PlayerListNode>& row) { return !row; });
  for (auto& row : _playerPlace) {
    if (row->playerNumber == _currentPlayerIndex) continue;
    const float* theirs = Entry(_traffic.Get(), row->playerNumber);
    if (!theirs) continue;
    const float d = DistanceBetweenDistanceMin(*mine - 200.0f, *theirs - 200.0f, length);
    // Converting NaN or infinity to int is undefined, so such a result is dropped and the row
    // keeps its previous value. The cast cuts off the fraction: 87.9 is stored as 87.
    if (std::isfinite(d)) row->SetDistance(static_cast<int>(d));
  }
}

void RacePlayerList::SortNodesByDistance() {
  // Repeated here because UpdateDistanceBetweenPlayers can return before its own purge, and the
  // comparison dereferences each row.
  std::erase_if(_playerPlace, [](const engine::Ref<PlayerListNode>& row) { return !row; });
  std::sort(_playerPlace.begin(), _playerPlace.end(),
            [](const engine::Ref<PlayerListNode>& a, const engine::Ref<PlayerListNode>& b) {
              // Farthest first, because the loop below moves each row to the front in turn and the
              // last one moved ends on top. Distances 300, 120, 0 therefore read 0, 120, 300 from
              // the top down.
              return a->Distance() > b->Distance();
            });
  for (auto& row : _playerPlace) row->SetAsFirstSibling();
}

void RacePlayerList::OnPlayerLeftRoom(const platform::rooms::RoomPlayer& player) {
  auto it = _playerNodes.find(player.actorNumber);
  if (it == _playerNodes.end()) return;
  if (PlayerListNode* row = it->second.Get()) {
    row->gameObject()->SetActive(false);
    // The row leaves the sorted list before it is destroyed, so the next refresh cannot reach it.
    std::erase_if(_playerPlace, [row](const engine::Ref<PlayerListNode>& r) { return r == row; });
    engine::Object::Destroy(row->gameObject());
  }
  _playerNodes.erase(it);
}

}  // namespace multiplayer
