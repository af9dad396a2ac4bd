#pragma once
// CurrencyManager: the balances of the game's currencies, through a list of currency
// providers (the first provider of a type serves it). A component of the persistent
// systems object, reached through GameContext.
//
// Every change raises currencyChanged (type, old balance, new balance) after the
// provider was written, and marks the balances for saving; the preference store is
// saved on the next change of the active scene (or by ForceSave, or by anything else
// that saves the store). So a purchase that takes coins and records what was bought
// in the same frame reaches the disk whole or not at all.
//
// Amounts are never negative: AddCurrency and RemoveCurrency refuse a negative amount
// (logged, false). Sums are taken in 64 bits and saturate at the largest balance, so a
// balance never wraps. Balances never go below 0: RemoveCurrency refuses (false, no
// change) when the balance is short. Asking for a currency no provider serves throws
// std::out_of_range naming the currency (GetCurrency answers false instead).

#include <vector>

#include "economy/currency/CurrencyType.h"
#include "economy/currency/ICurrencyProvider.h"
#include "economy/currency/ServiceInitState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "framework/utils/EngineObjectReference.h"

namespace economy {

class CurrencyManager : public engine::Behaviour {
 public:
  engine::Event<CurrencyType, int, int> currencyChanged;
  // The providers, in the order they are asked.
  std::vector<framework::EngineObjectReference<ICurrencyProvider>> m_providers;

  // The balance of the first provider of the type; false and 0 when none serves it.
  bool GetCurrency(CurrencyType type, int& value) const;
  // Adds a positive amount; 0 does nothing (true), a negative amount is refused.
  bool AddCurrency(CurrencyType type, int delta);
  // Takes a positive amount when the balance holds it; 0 answers true at once.
  bool RemoveCurrency(CurrencyType type, int delta);
  // Sets the balance (nothing when it already holds the value); the event reports what
  // the provider stored (a negative value is stored as 0).
  void SetCurrency(CurrencyType type, int value);
  // Saves the store now when balances changed since the last save.
  void ForceSave();

  ServiceInitState ServiceState() const { return m_initializationState; }
  bool IsDirty() const { return m_isDirty; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ICurrencyProvider* Find(CurrencyType type) const;
  ICurrencyProvider& Require(CurrencyType type) const;
  void Changed(CurrencyType type, int from, int to);
  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);

  ServiceInitState m_initializationState = ServiceInitState::Uninitialized;
  bool m_isDirty = false;
};

}  // namespace economy
