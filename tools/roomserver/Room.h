#pragma once
// Room: one room of the room server, the rules of its actors without any transport.
//
// Actors are numbered from 1 in the order they first join and keep their number for
// the room's life. The master is the first actor; when it leaves (or drops), the
// lowest active actor takes over. Player numbers run from 0: a joining actor takes
// the lowest free one; while the room is open they stay dense (an actor gone for
// good makes the ones above it move down), once it is closed they are fixed. An
// actor that leaves as inactive (or drops) keeps its number, properties and place
// for the player time-out, and a rejoin within it restores all three.
//
// Events raised with the cache flag are kept in order with their sender; a joining
// or rejoining actor receives those of the others. The events of an actor gone for
// good leave the cache with it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/rooms/RoomMessages.h"
#include "platform/rooms/RoomValue.h"

namespace roomserver {

using platform::rooms::RoomArray;
using platform::rooms::RoomOptions;
using platform::rooms::RoomTable;

class Room {
 public:
  struct Actor {
    int actorNumber = 0;
    std::string user;  // the user's rejoin token
    std::string nickname;
    RoomTable properties;
    int playerNumber = -1;
    bool active = true;
    std::uint32_t inactiveSinceMs = 0;
    std::uint32_t connection = 0;  // the connection id while active
  };
  struct CachedEvent {
    std::uint32_t sequence = 0;
    int sender = 0;
    std::uint8_t code = 0;
    std::uint32_t serverTime = 0;
    RoomArray payload;
  };

  Room(std::string region, std::string name, RoomOptions options, std::uint64_t order);

  const std::string& Region() const { return region_; }
  const std::string& Name() const { return name_; }
  const RoomOptions& Options() const { return options_; }
  std::uint64_t Order() const { return order_; }
  const RoomTable& Properties() const { return properties_; }
  int Master() const { return master_; }
  const std::map<int, Actor>& Actors() const { return actors_; }
  Actor* FindActor(int actorNumber);
  // The actor of a user (by token), active or not; null when none.
  Actor* FindUser(const std::string& user);

  int ActiveCount() const;
  // Every actor holding a place, inactive ones included.
  int TotalCount() const { return static_cast<int>(actors_.size()); }
  bool IsFull() const { return TotalCount() >= options_.maxPlayers; }
  bool IsEmpty() const { return actors_.empty(); }

  // A new actor with the lowest free player number; it is master when the room had none.
  Actor& Join(const std::string& user, const std::string& nickname, std::uint32_t connection);
  // The inactive actor of the user comes back; false when it has none.
  bool Rejoin(int actorNumber, const std::string& nickname, std::uint32_t connection);
  // The actor stays with its place for the time-out.
  void Deactivate(int actorNumber, std::uint32_t nowMs);
  // The actor is gone for good; answers whether the player numbers changed.
  bool Remove(int actorNumber);
  // Inactive actors whose time-out has passed.
  std::vector<int> Expired(std::uint32_t nowMs, std::uint32_t ttlMs) const;
  // Gives the master to the lowest active actor when the master is not active;
  // answers whether it changed.
  bool ElectMaster();

  void SetProperties(const RoomTable& changed);
  void SetVisible(bool visible) { options_.isVisible = visible; }
  void SetOpen(bool open) { options_.isOpen = open; }
  std::size_t PropertyCountAfter(const RoomTable& changed) const;

  std::uint32_t NextSequence() { return nextSequence_++; }
  const std::vector<CachedEvent>& Cache() const { return cache_; }
  void AddToCache(CachedEvent event) { cache_.push_back(std::move(event)); }

  // (actor, player number) of every actor.
  std::vector<std::pair<int, int>> Numbers() const;
  platform::rooms::PlayerInfo InfoOf(const Actor& actor) const;

 private:
  int LowestFreeNumber() const;
  void Compact();

  std::string region_, name_;
  RoomOptions options_;
  std::uint64_t order_;
  RoomTable properties_;
  std::map<int, Actor> actors_;
  int nextActor_ = 1;
  int master_ = 0;
  std::vector<CachedEvent> cache_;
  std::uint32_t nextSequence_ = 1;
};

}  // namespace roomserver
