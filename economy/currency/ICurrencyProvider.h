#pragma once
// ICurrencyProvider: keeps the balance of one currency.

#include "economy/currency/CurrencyType.h"

namespace economy {

class ICurrencyProvider {
 public:
  virtual ~ICurrencyProvider() = default;
  virtual CurrencyType Type() const = 0;
  // Prepares the provider; it has finished when this returns.
  virtual void Initialize() = 0;
  virtual int GetValue() const = 0;
  virtual void SetValue(int value) = 0;
  // Removes the stored balance, handing back the value it had; false (and 0) when
  // nothing was stored.
  virtual bool ClearValue(int& value) = 0;
};

}  // namespace economy
