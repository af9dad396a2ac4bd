/*
 * Settles at start which car the session uses. Start asks ChooseCar for an id, passes it to
 * ApplyCarToSession, and then announces that it is ready, even when no car was found.
 */
#include "garage/carselection/CarSelectionHandler.h"

#include <memory>

#include "driving/cars/CarResource.h"
#include "driving/cars/CarUtils.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/SpecsTuningHandler.h"

namespace garage {

void CarSelectionHandler::Start() {
  m_selectedCarId = ChooseCar();
  if (!m_selectedCarId.empty()) ApplyCarToSession(m_selectedCarId);
  // Set before the event, so a listener that asks isInitialized already gets true.
  m_initialized = true;
  initialized.Invoke();
}

std::string CarSelectionHandler::ChooseCar() const {
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  if (!catalogue) return {};
  const std::string stored = engine::PlayerPrefs::GetString(m_selectedCarPrefsKey, "");
  // An empty stored id skips the lookup, and an id the catalogue does not find falls through to
  // the search below, as does a car that is not owned.
  if (auto car = stored.empty() ? nullptr : catalogue->GetCarResource(stored);
      car && driving::CarUtils::IsCarPurchased(&car->config())) {
    return car->stringId();
  }
  const auto& cars = catalogue->availableCarResources();
  for (const auto& car : cars) {
    if (car && driving::CarUtils::IsCarPurchased(&car->config())) return car->stringId();
  }
  // The last resort does not ask for ownership. An empty offer, or one whose first entry is null,
  // gives an empty id, and Start then applies nothing.
  return cars.empty() || !cars.front() ? std::string() : cars.front()->stringId();
}

bool CarSelectionHandler::ApplyCarToSession(const std::string& carId) {
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  auto car = catalogue ? catalogue->GetCarResource(carId) : nullptr;
  if (!car) {
    engine::Debug::LogError(engine::Str("Car selection: there is no car '", carId, "'"));
    return false;
  }
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!choices) return false;
  // The session gets its own copy of the definition, separate from the catalogue's object.
  choices->SetCarConfig(std::make_shared<driving::CarConfig>(car->config()));
  choices->SetCarStats(SpecsTuningHandler::SavedStats(*car));
  return true;
}

}  // namespace garage
