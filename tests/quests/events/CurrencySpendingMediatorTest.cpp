/*
 * Checks that CurrencySpendingMediator turns the currency manager's balance changes into
 * CurrencyEvent on the shared bus, and stops when it is destroyed.
 */
#include "quests/events/CurrencySpendingMediator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/economy/currency/CurrencyFixture.h"

namespace quests {
namespace {

TEST(CurrencySpendingMediatorTest, BalanceChangesReachTheBusUntilTheMediatorIsDestroyed) {
  engine::test::TestEngine engine;
  auto* manager = economy::test::MakeCurrencySystems(1000);
  auto* mediator = manager->gameObject()->AddComponent<CurrencySpendingMediator>();
  std::vector<std::tuple<int, int>> heard;
  // Each event carries the balance before and after, not the difference: removing 250 from 1000
  // gives 1000 to 750, and adding 50 gives 750 to 800, so gains are published too.
  QuestsContext::EventBus().AddListener<CurrencyEvent>([&](const CurrencyEvent& e) {
    EXPECT_EQ(e.CurrencyType, economy::CurrencyType::Coins);
    heard.emplace_back(e.From, e.To);
  });
  engine.Step();  // the mediator starts
  manager->RemoveCurrency(economy::CurrencyType::Coins, 250);
  manager->AddCurrency(economy::CurrencyType::Coins, 50);
  EXPECT_EQ(heard, (std::vector<std::tuple<int, int>>{{1000, 750}, {750, 800}}));
  engine::Object::DestroyImmediate(mediator);
  // Zero also shows that nothing else in this setup listens to the manager.
  EXPECT_EQ(manager->currencyChanged.Count(), 0u) << "the mediator unsubscribed";
  manager->AddCurrency(economy::CurrencyType::Coins, 50);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace quests
