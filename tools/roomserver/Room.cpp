/*
 * Keeps the state of one room in memory and sends nothing: a map of actors by actor number, the
 * properties, the cached events and the master's number. Inactive actors stay in the map, so they
 * still fill places and hold player numbers until Remove erases them. Deactivate and Remove leave
 * the choice of a new master to ElectMaster, which the caller runs after them.
 */
#include "tools/roomserver/Room.h"

#include <algorithm>
#include <set>

namespace roomserver {

Room::Room(std::string region, std::string name, RoomOptions options, std::uint64_t order)
    : region_(std::move(region)), name_(std::move(name)), options_(options), order_(order) {
  // At least one place, so a requested 0 becomes 1.
  options_.maxPlayers = std::clamp(options_.maxPlayers, 1, platform::rooms::kMaxPlayersPerRoom);
}

Room::Actor* Room::FindActor(int actorNumber) {
  auto it = actors_.find(actorNumber);
  return it == actors_.end() ? nullptr : &it->second;
}

Room::Actor* Room::FindUser(const std::string& user) {
  for (auto& [number, actor] : actors_) {
    if (actor.user == user) return &actor;
  }
  return nullptr;
}

int Room::ActiveCount() const {
  return static_cast<int>(std::count_if(actors_.begin(), actors_.end(), [](const auto& a) { return a.second.active; }));
}

// Closed rooms can hold gaps: with numbers 0 and 2 in use, a join after reopening gets 1.
int Room::LowestFreeNumber() const {
  std::set<int> used;
  for (const auto& [n, actor] : actors_) used.insert(actor.playerNumber);
  int number = 0;
  while (used.count(number)) ++number;
  return number;
}

Room::Actor& Room::Join(const std::string& user, const std::string& nickname, std::uint32_t connection) {
  Actor actor;
  actor.actorNumber = nextActor_++;
  actor.user = user;
  actor.nickname = nickname;
  actor.playerNumber = LowestFreeNumber();
  actor.connection = connection;
  Actor& added = actors_[actor.actorNumber] = std::move(actor);
  if (master_ == 0) master_ = added.actorNumber;
  return added;
}

bool Room::Rejoin(int actorNumber, const std::string& nickname, std::uint32_t connection) {
  Actor* actor = FindActor(actorNumber);
  if (!actor || actor->active) return false;
  actor->active = true;
  actor->nickname = nickname;
  actor->connection = connection;
  return true;
}

void Room::Deactivate(int actorNumber, std::uint32_t nowMs) {
  if (Actor* actor = FindActor(actorNumber)) {
    actor->active = false;
    actor->inactiveSinceMs = nowMs;
    actor->connection = 0;
  }
}

bool Room::Remove(int actorNumber) {
  if (!actors_.erase(actorNumber)) return false;
  std::erase_if(cache_, [actorNumber](const CachedEvent& e) { return e.sender == actorNumber; });
  // Cleared before the isOpen check because ElectMaster looks the master up with at(), which
  // throws for a missing actor. A closed room then skips Compact, so its numbers keep their gaps.
  if (master_ == actorNumber) master_ = 0;
  if (!options_.isOpen) return false;
  const auto before = Numbers();
  Compact();
  return Numbers() != before;
}

void Room::Compact() {
  std::vector<Actor*> byNumber;
  for (auto& [n, actor] : actors_) byNumber.push_back(&actor);
  std::sort(byNumber.begin(), byNumber.end(), [](const Actor* a, const Actor* b) {
    return a->playerNumber != b->playerNumber ? a->playerNumber < b->playerNumber : a->actorNumber < b->actorNumber;
  });
  // Sorted by current number, so the order survives: 0, 2, 3 become 0, 1, 2.
  for (std::size_t i = 0; i < byNumber.size(); ++i) byNumber[i]->playerNumber = static_cast<int>(i);
}

std::vector<int> Room::Expired(std::uint32_t nowMs, std::uint32_t ttlMs) const {
  std::vector<int> out;
  for (const auto& [n, actor] : actors_) {
    // Unsigned subtraction stays right when the clock wraps: 5 - 4294967290 gives 11 ms.
    if (!actor.active && nowMs - actor.inactiveSinceMs >= ttlMs) out.push_back(n);
  }
  return out;
}

// The map is ordered by actor number, so the first active one is the lowest. With nobody active
// the master becomes 0, and the next Join or ElectMaster fills it.
bool Room::ElectMaster() {
  const Actor* current = master_ ? &actors_.at(master_) : nullptr;
  if (current && current->active) return false;
  int next = 0;
  for (const auto& [n, actor] : actors_) {
    if (actor.active) {
      next = n;
      break;
    }
  }
  if (next == master_) return false;
  master_ = next;
  return true;
}

void Room::SetProperties(const RoomTable& changed) {
  for (const auto& [key, value] : changed) properties_[key] = value;
}

// Lets the caller check a limit before SetProperties; keys already present add nothing.
std::size_t Room::PropertyCountAfter(const RoomTable& changed) const {
  std::size_t n = properties_.size();
  for (const auto& [key, value] : changed) n += properties_.count(key) ? 0 : 1;
  return n;
}

std::vector<std::pair<int, int>> Room::Numbers() const {
  std::vector<std::pair<int, int>> out;
  for (const auto& [n, actor] : actors_) out.emplace_back(n, actor.playerNumber);
  return out;
}

platform::rooms::PlayerInfo Room::InfoOf(const Actor& actor) const {
  platform::rooms::PlayerInfo info;
  info.actor = actor.actorNumber;
  info.nickname = actor.nickname;
  info.number = actor.playerNumber;
  info.active = actor.active;
  info.properties = actor.properties;
  return info;
}

}  // namespace roomserver
