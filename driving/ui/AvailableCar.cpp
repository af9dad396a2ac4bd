/*
 * Builds a pool of slots once and refills it from the catalogue on each show. Awake creates the
 * slots hidden and keeps them in _availableCarNodes; Show reads the coin balance, gives each
 * matching car to the next slot and hides the slots left over. Awake has to run first, because
 * with an empty pool Show fills nothing and leaves the background off.
 */
#include "driving/ui/AvailableCar.h"

#include "driving/cars/CarPreviewIcons.h"
#include "driving/cars/CarResource.h"
#include "driving/cars/CarUtils.h"
#include "driving/ui/AvailableCarNode.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"

namespace driving {

void AvailableCar::Awake() {
  engine::Transform* holder = contentHolder ? contentHolder.Get() : transform();
  for (int i = 0; i < maxCount; ++i) {
    engine::GameObject* slot = engine::Resources::Instantiate(nodeTemplate, holder);
    AvailableCarNode* node = slot ? slot->GetComponent<AvailableCarNode>() : nullptr;
    // The same template serves every slot, so one failure ends the loop; slots already made stay
    // usable.
    if (!node) {
      engine::Debug::LogError(engine::Str("AvailableCar: template '", nodeTemplate, "' gives no car slot"));
      if (slot) engine::Object::Destroy(slot);
      break;
    }
    slot->SetActive(false);
    _availableCarNodes.emplace_back(node);
  }
}

void AvailableCar::Show() {
  economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
  int balance = 0;
  // Without a balance the panel keeps whatever the previous show left on it.
  if (!coins || !coins->GetCurrency(economy::CurrencyType::Coins, balance)) return;
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();

  std::size_t filled = 0;
  if (catalogue) {
    for (const auto& car : catalogue->availableCarResources()) {
      if (filled >= _availableCarNodes.size()) break;
      if (!car) continue;
      const CarConfig& config = car->config();
      // The price must be strictly below the balance: with 500 coins a car at 499 is offered, one
      // at 500 is not.
      if (CarUtils::IsCarPurchased(&config) || CarUtils::IsCarRented(&config) || config.isRewarded() ||
          !(static_cast<long long>(config.buyPrice()) < balance)) {
        continue;
      }
      AvailableCarNode* node = _availableCarNodes[filled].Get();
      if (!node) continue;
      node->gameObject()->SetActive(true);
      // The pointer aims at the config inside the car resource but shares ownership of the whole
      // resource, so the config stays valid as long as the slot holds it.
      node->Init(std::shared_ptr<const CarConfig>(car, &car->config()), CarPreviewIcons::Load(*car));
      ++filled;
    }
  }
  // A slot not filled by this show never offers a car of an earlier one.
  for (std::size_t i = filled; i < _availableCarNodes.size(); ++i) {
    if (_availableCarNodes[i]) _availableCarNodes[i]->gameObject()->SetActive(false);
  }
  if (backgroundHolder) backgroundHolder->SetActive(filled > 0);
}

}  // namespace driving
