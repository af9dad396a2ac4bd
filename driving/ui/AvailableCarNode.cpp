/*
 * Holds one offered car and turns a button press into a coin purchase. Init stores the config and
 * readies the button; a press then runs through the handler hooked up in Awake to Purchase, which
 * takes the coins and records ownership in PlayerPrefs under the car's m_id. Until Init has
 * supplied a config, Purchase returns false.
 */
#include "driving/ui/AvailableCarNode.h"

#include <string>

#include "content/localization/LocalizationManager.h"
#include "driving/cars/CarConfig.h"
#include "driving/cars/CarUtils.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"

namespace driving {

void AvailableCarNode::Awake() {
  // The handler holds a Ref instead of a bare this, so a press after the node is gone does
  // nothing.
  if (purchaseButton) purchaseButton->onClick += [self = engine::Ref<AvailableCarNode>(this)] {
    if (self) self->Purchase();
  };
}

void AvailableCarNode::Init(std::shared_ptr<const CarConfig> config, std::shared_ptr<engine::Sprite> picture) {
  _carConfig = std::move(config);
  if (icon) icon->SetSprite(std::move(picture));
  // Slots are reused and Purchase turns the button off, so each new car has to turn it on again.
  if (purchaseButton) purchaseButton->SetInteractable(true);
  if (purchaseButtonText) purchaseButtonText->SetText(_carConfig ? std::to_string(_carConfig->buyPrice()) : std::string());
}

bool AvailableCarNode::Purchase() {
  if (!_carConfig) return false;
  if (CarUtils::IsCarPurchased(_carConfig.get())) {
    engine::Debug::LogWarning(engine::Str("AvailableCarNode: '", _carConfig->m_id, "' is owned already"));
    return false;
  }
  economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
  int balance = 0;
  if (!coins || !coins->GetCurrency(economy::CurrencyType::Coins, balance)) return false;
  const long long price = _carConfig->buyPrice();
  // An exact match is enough here: 500 coins pass for a car at 500.
  if (balance < price) return false;
  if (!coins->RemoveCurrency(economy::CurrencyType::Coins, static_cast<int>(price))) return false;
  engine::PlayerPrefs::SetInt(_carConfig->m_id, 1);
  if (purchaseButton) purchaseButton->SetInteractable(false);
  if (purchaseButtonText) {
    purchaseButtonText->SetText(content::LocalizationManager::GetString("results_purchased", "Purchased"));
  }
  return true;
}

}  // namespace driving
