#pragma once
// IncompleteFirstRaceNotification: the "Your car is ready!" reminder of a player who
// has not driven a ride yet (no "steeringType", which the first ride's car writes).
// Each start of its scene cancels the reminder scheduled before and, while the player
// has still not raced, schedules it again for one day later; once the player has
// raced it is only cancelled.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace economy {

class GameNotificationManager;

class IncompleteFirstRaceNotification : public engine::Behaviour {
 public:
  static constexpr const char* Key = "Lns_First_Race";
  static constexpr const char* Title = "Your car is ready!";
  static constexpr const char* Text = "Play your first race!";
  static constexpr const char* Picture = "push_1";
  static constexpr const char* RacedPrefs = "steeringType";

  void Awake() override;
  void Start() override;

 private:
  engine::Ref<GameNotificationManager> _notificationManager;
};

}  // namespace economy
