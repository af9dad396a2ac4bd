#pragma once
// Traffic: the owner of the road and everything on it but the player car, on the
// map scene's object tagged "Traffic".
//
// When it wakes it picks one of the map's two road paths ("pathOrig" or
// "pathFlip"), creates the traffic cars from the templates "Traffic/0" ..
// "Traffic/<botsAmount>" and the player car from "PlayerCars/<car id>", through the
// remote content catalogue (each instance is given back when it is destroyed). During the
// ride it keeps four lanes of traffic in a window around the tracked point P
// (trafficDistPos[0], the player's distance along the path plus 200): cars start
// from the pool near P and go back to it once they fall behind or run ahead; bonus
// pick-ups appear on the road at random intervals, and every 3 s a random car is
// asked to change lanes.
//
// Every traffic car is in exactly one place: the pool (idle, parked at the world
// origin) or one lane list (active, ordered by distance along the path, lowest
// first). All distances are along the road path in use and are compared with its
// loop-aware operations.
//
// In a multiplayer room only the room's master runs traffic, around every
// player's tracked point at once (the leading player of a group starts the cars);
// the other players see the master's cars as replicas and run none.

#include <array>
#include <string>
#include <vector>

#include "driving/roads/Pathwright.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace multiplayer {
class NetworkManager;
}

namespace driving {

class Bot;
class CarConfig;
class GameController;

class Traffic : public engine::Behaviour {
 public:
  static constexpr int LaneCount = 4;
  static constexpr int BonusCount = 5;
  // Names of the bonus pick-ups, in the order of the bonuses list.
  static constexpr std::array<const char*, BonusCount> BonusNames = {"500c", "1500c", "maxPower", "noTraffic", "x2"};
  // Distance marking a bonus that is not on the road.
  static constexpr float NotPlaced = 1e12f;
  // The range of the menu's traffic amount. Beyond its top the long gaps between
  // cars would turn negative and cars would start inside each other.
  static constexpr int MinTrafficAmount = -5;
  static constexpr int MaxTrafficAmount = 5;

  // ---- Map data (set on the scene object) ----
  // Templates "Traffic/0" .. "Traffic/<botsAmount>": botsAmount + 1 cars.
  int botsAmount = 0;
  // Lateral offset of each lane from the centre line, leftmost first (negative).
  std::array<float, LaneCount> lines{};
  // Average speed of each lane, km/h.
  std::array<float, LaneCount> avSpeed{};
  bool night = false;
  // The five pick-ups, in the order of BonusNames.
  std::vector<engine::Ref<engine::GameObject>> bonuses;
  engine::Ref<GameController> _gameController;
  engine::Ref<multiplayer::NetworkManager> _networkManager;

  // ---- State ----
  std::vector<engine::Ref<Bot>> trafficCars;
  std::vector<engine::Ref<Bot>> pool;
  std::array<std::vector<engine::Ref<Bot>>, LaneCount> roadLines;
  // Scratch list of the multiplayer pass.
  std::vector<engine::Ref<Bot>> removeList;
  // Per lane, the gap drawn for the next car to start.
  std::array<float, LaneCount> randLineDist{};
  bool noTraffic = false;      // no new cars start (the no-traffic bonus)
  bool isSpawnAllowed = true;  // no new cars start while clear (developer tools)
  // The road path in use (preset it before waking to skip the random choice) and its two copies.
  engine::Ref<Pathwright> path;
  engine::Ref<Pathwright> pathOrig;
  engine::Ref<Pathwright> pathFlip;
  // Per player: distance along the path + 200, the point traffic runs around.
  std::vector<float> trafficDistPos;
  // Multiplayer scratch: per player, the distance to the nearest car of the lane examined.
  std::vector<float> lastTrafficDist;
  std::vector<engine::Ref<engine::GameObject>> freeBonuses;
  std::array<float, BonusCount> bonusesDist{NotPlaced, NotPlaced, NotPlaced, NotPlaced, NotPlaced};
  float lastBonusDist = 0.0f;
  // Density term F of the gap draws; a larger F shortens the gaps.
  int trafficAmountF = 0;
  bool isInitialized = false;

  // Lanes 0 and 1 carry oncoming traffic.
  bool TwoWayMode() const { return twoWayMode_; }
  bool isFlipped() const;

  // Rebuilds the traffic around the tracked point; called at every ride (re)start
  // after the player car has written trafficDistPos.
  void Restart();
  // Switches to the other copy of the road path.
  void FlipDirection();
  // Takes a bonus off the road (and back into the free ones when add is set); with
  // none, frees every bonus.
  void ClearBonuses(engine::GameObject* b, bool add);
  // The car-hunting target joins the traffic, and leaves it for good.
  void AddBot(Bot* bot);
  void RemoveBot(Bot* bot);
  // Whether a car spanning clBackDist..clFrontDist at clSpeed may move into a lane.
  bool CouldChangeLine(float clFrontDist, float clBackDist, float clSpeed, int clNewLineIndex) const;
  // Inserts a car into a lane list at its distance; removes it from one.
  void InsertBotToLineList(Bot* bot, float dst, int line);
  void RemoveBotFromLineList(Bot* bot, int line);
  // Creates the player car from its template "PlayerCars/<car id>" and binds it to the
  // game controller. A missing template is logged and the first shipped car with a
  // template stands in; null when there is none.
  engine::GameObject* SpawnCar(const CarConfig& carConfig);
  engine::GameObject* SpawnCar(const std::string& carId);

  void Awake() override;
  void Update() override;

 private:
  VertexPath& Path() const;
  float P() const { return trafficDistPos.empty() ? 0.0f : trafficDistPos[0]; }
  bool IsAhead(float x, float y) const;
  // The gap before the next car of a lane.
  float DrawGap() const;
  bool IsMultiplayer() const;
  // Single-player, or the room's master: this game runs the traffic.
  bool RunsTraffic() const;
  void SpawnMultiplayerCars(const CarConfig* chosen, float clearance);
  void SpawnTrafficCars();
  // Stops every car and fills each lane anew up to the tracked point p.
  void RestartLanes(float p);
  void SingleplayerTraffic();
  void SingleplayerTwoWayTraffic();
  void MultiplayerTraffic();
  // Whether the tracked point x starts cars: no other player is up to 300 ahead of it.
  bool canSpawnTraffic(float x) const;
  // Returns the newest car of each lane once it runs ahead of P, and the oldest
  // once it falls behind P - behind.
  void ReturnLeavers(float behind);
  void ReturnBot(Bot* bot);
  // Drops cars destroyed by others from every list (traffic cars live as long as the scene).
  void ForgetDestroyedCars();
  void AddBotToPath(int line, int randNum, bool reverseDirection);
  void ClearPassedBonuses();
  void PlaceBonus();
  void RandomLineChange();
  void SelectPath(Pathwright* chosen);
  engine::Routine ClTimer();
  engine::Routine BonusTimer(float sec);

  bool twoWayMode_ = false;
};

}  // namespace driving
