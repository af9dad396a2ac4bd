#pragma once
// GamePassDataService: counts launches and days of play into the player progress
// record when it wakes, and keeps the run's game-time length there every frame. It
// wakes after the progress record was loaded (it sits after the locator on the
// persistent systems object).
//
// Days are local dates written "MM/dd/yyyy HH:mm:ss" (midnight); an empty or
// unreadable stored day reads as the earliest date, so it counts as a new day.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

namespace economy {

class PlayerProgressService;
struct PlayerProgress;

class GamePassDataService : public engine::Behaviour {
 public:
  static std::string FormatDay(const engine::DateTime& day);
  // The earliest date for an empty or unreadable text.
  static engine::DateTime ParseDay(const std::string& text);

  void Awake() override;
  void Update() override;

 private:
  PlayerProgress* Progress() const;

  engine::Ref<PlayerProgressService> _playerProgress;
};

}  // namespace economy
