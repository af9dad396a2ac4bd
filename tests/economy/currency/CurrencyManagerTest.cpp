/*
 * Checks the balance rules of CurrencyManager, the change events it raises and the moment a
 * balance reaches the disk. The fixture builds a manager with one coin provider and a default of
 * 1000, and records each change as currency, old value and new value. A change marks the manager
 * dirty, and a scene change or ForceSave writes the store and clears the mark. The start-up tests
 * build their own engine, because the stored value must exist before the manager does.
 */
#include "economy/currency/CurrencyManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "tests/economy/currency/CurrencyFixture.h"

namespace economy {
namespace {

using test::Change;
constexpr auto Coins = CurrencyType::Coins;

class CurrencyManagerTest : public ::testing::Test {
 protected:
  int Balance() const {
    int value = -1;
    EXPECT_TRUE(manager->GetCurrency(Coins, value));
    return value;
  }
  // Closing and reopening the store drops whatever was not saved, so this reads what is really on
  // disk, or -1 if the key is missing. It also changes the state of the test: unsaved balances are
  // gone afterwards.
  int StoredOnDisk() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(engine.DataPath() / "prefs.db");
    return engine::PlayerPrefs::GetInt("Coins", -1);
  }

  // The order of these members matters. They are initialized from top to bottom, and building the
  // manager needs a running engine and an existing changes vector.
  engine::test::TestEngine engine;
  std::vector<Change> changes;
  CurrencyManager* manager = test::MakeCurrencySystems(1000, &changes);
};

TEST_F(CurrencyManagerTest, ChangesFollowTheBalanceRules) {
  struct Case {
    const char* what;
    int start;
    std::function<bool(CurrencyManager&)> act;
    bool answer;
    int balance;
    std::vector<Change> events;
    bool dirty;
  };
  auto add = [](int n) { return [n](CurrencyManager& m) { return m.AddCurrency(Coins, n); }; };
  auto remove = [](int n) { return [n](CurrencyManager& m) { return m.RemoveCurrency(Coins, n); }; };
  // SetCurrency gives no answer to check, so this wrapper returns true to fit the table.
  auto set = [](int n) { return [n](CurrencyManager& m) { m.SetCurrency(Coins, n); return true; }; };
  // Amounts of 0 succeed without an event and without marking the manager dirty, and refused
  // amounts behave the same but answer false. Adding 100 to INT_MAX - 5 stops at INT_MAX, and the
  // event carries the value really stored, so setting -7 reports 0.
  const Case cases[] = {
      {"add", 1000, add(250), true, 1250, {{Coins, 1000, 1250}}, true},
      {"add 0", 1000, add(0), true, 1000, {}, false},
      {"add negative is refused", 1000, add(-1010), false, 1000, {}, false},
      {"add saturates", INT_MAX - 5, add(100), true, INT_MAX, {{Coins, INT_MAX - 5, INT_MAX}}, true},
      {"remove", 1000, remove(300), true, 700, {{Coins, 1000, 700}}, true},
      {"remove exactly the balance", 1000, remove(1000), true, 0, {{Coins, 1000, 0}}, true},
      {"remove when short", 1000, remove(1001), false, 1000, {}, false},
      {"remove 0", 1000, remove(0), true, 1000, {}, false},
      {"remove negative is refused", 1000, remove(-500), false, 1000, {}, false},
      {"remove INT_MIN is refused", 1000, remove(INT_MIN), false, 1000, {}, false},
      {"set", 1000, set(42), true, 42, {{Coins, 1000, 42}}, true},
      {"set the same", 1000, set(1000), true, 1000, {}, false},
      {"set negative reports what was stored", 1000, set(-7), true, 0, {{Coins, 1000, 0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Setting the start value may itself raise an event and mark the manager dirty. Saving and
    // clearing afterwards leaves only the effects of the action to be checked.
    manager->SetCurrency(Coins, c.start);
    manager->ForceSave();
    changes.clear();
    engine.ClearLogs();
    EXPECT_EQ(c.act(*manager), c.answer);
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(changes, c.events);
    EXPECT_EQ(manager->IsDirty(), c.dirty);
  }
}

TEST_F(CurrencyManagerTest, NegativeAmountsAreLogged) {
  EXPECT_FALSE(manager->AddCurrency(Coins, -5));
  EXPECT_FALSE(manager->RemoveCurrency(Coins, -5));
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 2);
  EXPECT_TRUE(engine.HasLog("RemoveCurrency refused a negative amount of Coins: -5", engine::LogType::Error));
}

TEST_F(CurrencyManagerTest, TheBalanceReachesTheDiskOnTheNextSceneChange) {
  EXPECT_EQ(manager->ServiceState(), ServiceInitState::Initialized);
  manager->RemoveCurrency(Coins, 400);
  EXPECT_EQ(StoredOnDisk(), -1) << "neither start-up nor a change saves the store";
  EXPECT_TRUE(manager->AddCurrency(Coins, 50));  // the reopened store has no key: the default 1000
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Menu"));
  EXPECT_FALSE(manager->IsDirty());
  EXPECT_EQ(StoredOnDisk(), 1050);
  // The manager is not dirty, so the scene change saves nothing and this 5 is lost when the store
  // is reopened, leaving 1050.
  engine::PlayerPrefs::SetInt("Coins", 5);  // not through the manager: nothing to flush
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Map1"));
  EXPECT_EQ(StoredOnDisk(), 1050);
}

TEST(CurrencyStartTest, NewPlayersGetTheDefaultAndNegativeBalancesAreReset) {
  struct Case {
    std::optional<int> stored;
    int balance;
    bool error;
  };
  // A stored 0 is a real balance and must not be mistaken for a new player, who has no key and
  // gets the default of 500.
  for (const Case c : {Case{std::nullopt, 500, false}, Case{1200, 1200, false}, Case{0, 0, false}, Case{-5, 0, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
    engine::test::TestEngine engine;
    if (c.stored) engine::PlayerPrefs::SetInt("Coins", *c.stored);
    auto* manager = test::MakeCurrencySystems(500);
    int value = -1;
    EXPECT_TRUE(manager->GetCurrency(Coins, value));
    EXPECT_EQ(value, c.balance);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), c.balance) << "the key exists after start-up";
    EXPECT_EQ(engine.HasLog("is negative; reset to 0", engine::LogType::Error), c.error);
  }
}

// With no provider, reading answers false and overwrites the caller's 7 with 0, while changing the
// balance by a nonzero amount throws.
TEST(CurrencyStartTest, ACurrencyWithoutProvider) {
  engine::test::TestEngine engine;
  auto* manager = engine::GameObject::Create("Systems")->AddComponent<CurrencyManager>();
  int value = 7;
  EXPECT_FALSE(manager->GetCurrency(Coins, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(manager->AddCurrency(Coins, 0)) << "0 looks for no provider";
  // The exception is caught by hand because its text, the name of the currency, is checked as well
  // as its type.
  try {
    manager->AddCurrency(Coins, 5);
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Coins");
  }
  EXPECT_THROW(manager->RemoveCurrency(Coins, 5), std::out_of_range);
  EXPECT_THROW(manager->SetCurrency(Coins, 5), std::out_of_range);
}

}  // namespace
}  // namespace economy
