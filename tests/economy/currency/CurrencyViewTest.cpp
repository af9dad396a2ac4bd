/*
 * Checks that CurrencyView counts its text towards the balance over time, and that it follows the
 * manager only while enabled. The fixture starts at 500 coins with a one-second animation, and the
 * tests step the engine to look at the number partway and at the end.
 */
#include <gtest/gtest.h>

#include "economy/currency/CurrencyView.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "tests/economy/currency/CurrencyFixture.h"

namespace economy {
namespace {

class CurrencyViewTest : public ::testing::Test {
 protected:
  CurrencyViewTest() {
    manager = test::MakeCurrencySystems(500);
    engine::GameObject* go = engine::GameObject::Create("Coins");
    // The object is inactive while the fields are set, so that enabling the view finds its text
    // and can show 500 at once.
    go->SetActive(false);
    text = go->AddComponent<engine::Text>();
    view = go->AddComponent<CurrencyView>();
    view->m_currencyText = text;
    view->m_animationTime = 1.0f;
    go->SetActive(true);
  }
  int Shown() const { return std::stoi(text->text()); }

  engine::test::TestEngine t;
  CurrencyManager* manager = nullptr;
  engine::Text* text = nullptr;
  CurrencyView* view = nullptr;
};

TEST_F(CurrencyViewTest, CountsToEachNewBalanceFromTheNumberShown) {
  EXPECT_EQ(text->text(), "500");
  engine::Time::SetTimeScale(0.0f);  // it counts on while the game is paused
  manager->AddCurrency(CurrencyType::Coins, 1000);
  t.StepSeconds(0.5);
  const int midway = Shown();
  EXPECT_GT(midway, 500);
  EXPECT_LT(midway, 1500);
  // 500 + 1000 - 1500 leaves 0, so the count has to turn round from the number on screen.
  ASSERT_TRUE(manager->RemoveCurrency(CurrencyType::Coins, 1500));
  t.Step();
  EXPECT_NEAR(Shown(), midway, 60) << "the second change counts from where the first had got";
  t.StepSeconds(1.1);
  EXPECT_EQ(text->text(), "0");
}

TEST_F(CurrencyViewTest, DisablingMidCountShowsTheFinalNumberAndStopsListening) {
  manager->AddCurrency(CurrencyType::Coins, 250);
  t.StepSeconds(0.25);
  view->gameObject()->SetActive(false);
  EXPECT_EQ(text->text(), "750");
  // The balance is now 1000, but the disabled view keeps showing 750.
  manager->AddCurrency(CurrencyType::Coins, 250);
  t.StepSeconds(1.5);
  EXPECT_EQ(text->text(), "750");
  view->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "1000") << "it reads the balance again when enabled";
  // The view's own method adds 1000 coins.
  view->AddCurrency();
  int balance = 0;
  manager->GetCurrency(CurrencyType::Coins, balance);
  EXPECT_EQ(balance, 2000);
}

}  // namespace
}  // namespace economy
