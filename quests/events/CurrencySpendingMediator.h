#pragma once
// CurrencySpendingMediator: republishes every change of a balance on the quest bus as
// a CurrencyEvent (type, old balance, new balance), from its start until it is
// destroyed.

#include "economy/currency/CurrencyManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace quests {

class CurrencySpendingMediator : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCurrencyChanged(economy::CurrencyType type, int from, int to);

  engine::Ref<economy::CurrencyManager> m_currencyManager;
};

}  // namespace quests
