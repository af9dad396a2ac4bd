#pragma once
// Autopilot: drives the player car (Car::player) through the same named axes a
// player uses, as an input source: "inputGas", "inputBrake" and "Horizontal" (and
// the tilt, for tilt steering). It waits for the start countdown, follows the road
// while turning towards the middle of its lane, moves to the neighbouring lane
// where it would take longest to close in on slower traffic (only the lanes with
// the path in two-way traffic) and brakes in time when a car ahead is still in the
// way. On request it aims at the nearest traffic car ahead instead and drives into
// it at full gas; goes for the bonus pick-ups placed on the road ahead; or rams the
// car-hunting target whenever it is in sight (it keeps clear of the other cars).
//
// It reads the car's and the traffic's state of the previous frame, so a ride it
// drives is as reproducible as the ride itself. The owner keeps it alive while
// the engine runs and destroys it before the engine shuts down.

#include "engine/input/IInputSource.h"

namespace driving {
class Bot;
class Car;
}  // namespace driving

namespace devtools {

class Autopilot : public engine::IInputSource {
 public:
  // Starts feeding the input.
  Autopilot();
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // From now on, aim at a traffic car to crash into it.
  void RequestCrash() { crashRequested = true; }
  bool CrashRequested() const { return crashRequested; }
  // From now on, drive through the bonus pick-ups ahead.
  void RequestBonuses() { bonusesRequested = true; }
  // From now on, ram the car-hunting target when it drives ahead.
  void RequestHunt() { huntRequested = true; }
  // The lane (0..3, leftmost first) it drives in or moves to; -1 before it drives.
  int TargetLane() const { return lane; }

  void Feed(engine::InputFeed& feed) override;

 private:
  // The nearest active traffic car whose middle lies within a lane's width of
  // laneOffset, from alongside the car to range metres ahead: the gap to its back
  // (0 alongside) and its offset from the centre line; null when there is none.
  static const driving::Bot* Nearest(const driving::Car& car, float laneOffset, float range, float& gap,
                                     float& offset);
  // The offset from the centre line to drive at: the chosen lane's, or the target's.
  float ChooseOffset(const driving::Car& car, float offset);
  // The hunt target driving up to range metres ahead, and its offset; null when none.
  static const driving::Bot* HuntTarget(const driving::Car& car, float range, float& offset);
  // The offset of the nearest bonus pick-up on the road up to range metres ahead; false when none.
  static bool BonusAhead(const driving::Car& car, float range, float& offset);

  bool crashRequested = false;
  bool bonusesRequested = false;
  bool huntRequested = false;
  // The car it rams this frame (it does not brake for it).
  const driving::Bot* chasing = nullptr;
  int lane = -1;
};

}  // namespace devtools
