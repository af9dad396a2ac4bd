#pragma once
// PreferenceCurrencyProvider: a balance kept as an integer in the preference store,
// under the currency's name ("Coins"). A new player starts with m_defaultValue.
// Balances are never negative: negatives read and write as 0, and a negative value
// found in the store at start-up is logged and reset to 0.

#include <string>

#include "economy/currency/ICurrencyProvider.h"
#include "engine/core/Component.h"

namespace economy {

class PreferenceCurrencyProvider : public engine::Component, public ICurrencyProvider {
 public:
  CurrencyType m_type = CurrencyType::Coins;
  int m_defaultValue = 0;

  CurrencyType Type() const override { return m_type; }
  void Initialize() override;
  int GetValue() const override;
  void SetValue(int value) override;
  bool ClearValue(int& value) override;

 private:
  const std::string& Key() const;
  mutable std::string m_keyCached;
};

}  // namespace economy
