#pragma once
// CarSelectionHandler: the garage carousel's controller. The menu waits for it to be
// initialised before it shows its first view. The carousel itself (preview cars,
// buying, ads) comes with the garage; for now it is ready before its first frame:
// it hands the ride the car stored under "SelectedCar" when the player owns it, else
// the first car of the catalogue's offer that the player owns, with that car's tuned
// stats, and stores nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace garage {

class CarSelectionHandler : public engine::Behaviour {
 public:
  // Raised once, when loading has finished.
  engine::Event<> initialized;
  std::string m_selectedCarPrefsKey = "SelectedCar";

  bool isInitialized() const { return m_initialized; }
  // The car the session rides now; empty before it is initialised.
  const std::string& SelectedCarId() const { return m_selectedCarId; }

  void Start() override;

  // Makes the car the session's: its definition and its tuned stats. False (logged)
  // for an unknown car or without a session.
  static bool ApplyCarToSession(const std::string& carId);
  // The car a ride takes without a choice: the stored choice when the player owns it,
  // else the first car the player owns, else the first car.
  std::string ChooseCar() const;

 private:
  bool m_initialized = false;
  std::string m_selectedCarId;
};

}  // namespace garage
