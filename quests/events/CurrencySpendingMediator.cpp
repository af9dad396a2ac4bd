/*
 * Subscribes to the currency manager at start and forwards each change it reports, gains as well
 * as spending, unfiltered to the quest bus.
 */
#include "quests/events/CurrencySpendingMediator.h"

#include "framework/context/GameContext.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace quests {

namespace {
using ChangeHandler = engine::Action<economy::CurrencyType, int, int>;
}

void CurrencySpendingMediator::Start() {
  m_currencyManager = framework::GameContext::CurrencyManager();
  if (auto* manager = m_currencyManager.Get()) {
    manager->currencyChanged += ChangeHandler::Bind(this, &CurrencySpendingMediator::OnCurrencyChanged);
  }
}

void CurrencySpendingMediator::OnDestroy() {
  // Bind with the same object and method makes an equal action, which is how the handler is found
  // again; a manager already gone needs no unsubscribing.
  if (auto* manager = m_currencyManager.Get()) {
    manager->currencyChanged -= ChangeHandler::Bind(this, &CurrencySpendingMediator::OnCurrencyChanged);
  }
}

void CurrencySpendingMediator::OnCurrencyChanged(economy::CurrencyType type, int from, int to) {
  QuestsContext::EventBus().Invoke(CurrencyEvent(type, from, to));
}

}  // namespace quests
