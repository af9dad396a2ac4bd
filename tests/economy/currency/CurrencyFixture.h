#pragma once
// A systems object with the locator, a coin provider and the currency manager, built
// together as the systems template builds them, and a record of every change event.

#include <tuple>
#include <vector>

#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "framework/context/GameContext.h"

namespace economy::test {

using Change = std::tuple<CurrencyType, int, int>;

inline CurrencyManager* MakeCurrencySystems(int defaultCoins, std::vector<Change>* changes = nullptr) {
  engine::AwakeBatch batch;
  auto* systems = engine::GameObject::Create("[BOOT] Systems");
  auto* context = systems->AddComponent<framework::GameContext>();
  auto* provider = systems->AddComponent<PreferenceCurrencyProvider>();
  provider->m_defaultValue = defaultCoins;
  auto* manager = systems->AddComponent<CurrencyManager>();
  manager->m_providers.emplace_back(provider);
  context->currencyManager = manager;
  if (changes) {
    manager->currencyChanged += [changes](CurrencyType type, int from, int to) { changes->emplace_back(type, from, to); };
  }
  return manager;
}

}  // namespace economy::test
