#include "garage/carselection/CarSelectionHandler.h"

#include <memory>

#include "driving/cars/CarResource.h"
#include "driving/cars/CarUtils.h"
#include "economy/catalogue/BuiltInCatalogue.h"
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
  m_initialized = true;
  initialized.Invoke();
}

std::string CarSelectionHandler::ChooseCar() const {
  const std::string stored = engine::PlayerPrefs::GetString(m_selectedCarPrefsKey, "");
  if (auto car = economy::BuiltInCatalogue::Car(stored); car && driving::CarUtils::IsCarPurchased(&car->config())) {
    return stored;
  }
  auto fallback = economy::BuiltInCatalogue::DefaultCar();
  return fallback ? fallback->stringId() : std::string();
}

bool CarSelectionHandler::ApplyCarToSession(const std::string& carId) {
  auto car = economy::BuiltInCatalogue::Car(carId);
  if (!car) {
    engine::Debug::LogError(engine::Str("Car selection: there is no car '", carId, "'"));
    return false;
  }
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!choices) return false;
  choices->SetCarConfig(std::make_shared<driving::CarConfig>(car->config()));
  choices->SetCarStats(SpecsTuningHandler::SavedStats(*car));
  return true;
}

}  // namespace garage
