/*
 * Drives a rent panel through its handler and checks the effects of a rent on every side: the
 * shown parts and texts, the coins, the stored expiry, the quest events and the analytics record.
 * UpdateView picks the car or map, the day calls set the length, and TryRent either carries out
 * the whole rent or refuses it. The tests share a fixture with a fixed clock and 1000 coins. The
 * last test needs no fixture and checks only how the view fades the day picker.
 */
#include "economy/rent/RentHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "driving/cars/CarConfig.h"
#include "driving/maps/MapConfig.h"
#include "economy/analytics/AnalyticsServiceSink.h"
#include "economy/rent/RentManager.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/analytics/AnalyticsService.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"
#include "tests/economy/currency/CurrencyFixture.h"
#include "tests/economy/rent/RentPanelFixture.h"

namespace economy {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Given in universal time, so the expected expiry dates do not depend on the local offset the
// fixture sets.
const DateTime Noon(2025, 6, 1, 12, 0, 0, DateTimeKind::Utc);

// A rent price of 0 makes a car that cannot be rented; the purchase price plays no part in the
// rent cost.
driving::CarConfig Car(const std::string& id, unsigned rentPrice, unsigned price = 20000) {
  driving::CarConfig car;
  car.m_id = id;
  car.m_price = price;
  car.m_rentPrice = rentPrice;
  return car;
}

driving::MapConfig Map(const std::string& scene, int rentPrice) {
  driving::MapConfig map;
  map.m_sceneName = scene;
  map.m_price = 30000;
  map.m_rentPrice = rentPrice;
  return map;
}

// Sets up config, analytics, currency and clock in that order for each test. The engine is a
// member, so it already runs when the constructor body starts and is still there when the
// destructor body ends.
class RentHandlerTest : public ::testing::Test {
 protected:
  RentHandlerTest() {
    // SEND_RENT_STAT is on for all these tests; the rent test below expects its analytics events.
    test::ServeRemoteConfig(engine, R"({"SEND_RENT_STAT":true})");
    AnalyticsServiceSink::Subscribe();
    currency = test::MakeCurrencySystems(1000);
    DateTime::SetNowOverride(Noon);
    DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(3));
  }
  // The overrides are static and would outlive the fixture, so a later test would inherit this
  // clock and offset.
  ~RentHandlerTest() override {
    DateTime::SetNowOverride(std::nullopt);
    DateTime::SetLocalOffsetOverride(std::nullopt);
  }
  int Coins() const {
    int coins = 0;
    currency->GetCurrency(CurrencyType::Coins, coins);
    return coins;
  }
  // Reading does not empty the record: every call returns all events so far, so tests compare the
  // size before and after an action.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : platform::AnalyticsService::ReadEvents()) names.push_back(event.name);
    return names;
  }

  engine::test::TestEngine engine;
  CurrencyManager* currency = nullptr;
};

TEST_F(RentHandlerTest, TheDayPickerStaysWithinItsBoundsAndThePriceCap) {
  auto panel = test::MakeRentPanel(RentType::Cars);
  auto car = Car("street", 150);
  panel.handler->UpdateView(&car);
  ASSERT_TRUE(panel.PanelShown());
  EXPECT_TRUE(panel.OfferShown());
  EXPECT_EQ(panel.Days(), "1");
  EXPECT_EQ(panel.Price(), "150");

  struct Step {
    const char* name;
    // Without a value the row keeps the bounds set by an earlier row.
    std::optional<engine::Vector2Int> bounds;
    int price;
    int add;  // days added by the buttons
    int days;
    bool increase, decrease;
  };
  // The rows share one panel, so each starts from the day count the last one left: 1, then 1 + 6 =
  // 7. At 10,000,000 a day the most is 214 days, because 2,140,000,000 still fits a 32-bit int and
  // 215 days would not. Bounds {5, 3} become 5 to 5 and {1000, 2000} become 365 to 365, so neither
  // button has anywhere to go and both are hidden.
  const Step steps[] = {
      {"down from 1 stays 1", engine::Vector2Int{1, 7}, 150, -1, 1, true, false},
      {"up to 7", std::nullopt, 150, 6, 7, false, true},
      {"up from 7 stays 7", std::nullopt, 150, 1, 7, false, true},
      {"remote bounds (0, 5) start at 1 day", engine::Vector2Int{0, 5}, 150, 0, 5, false, true},
      {"no upper bound is a year", engine::Vector2Int{1, -1}, 1000, 100000, 365, false, true},
      {"the price caps the days", engine::Vector2Int{1, -1}, 10'000'000, 1000, 214, false, true},
      {"a least bound past the most lifts the most", engine::Vector2Int{5, 3}, 150, -10, 5, false, false},
      {"bounds beyond a year", engine::Vector2Int{1000, 2000}, 150, 0, 365, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.bounds) panel.handler->SetDayBounds(*s.bounds);
    panel.handler->SetRentPrice(s.price);
    panel.handler->AddDays(s.add);
    EXPECT_EQ(panel.handler->dayCount(), s.days);
    EXPECT_EQ(panel.Days(), std::to_string(s.days));
    // Multiplied in 64 bits, so a price near the 32-bit limit cannot overflow in the test's own
    // arithmetic.
    EXPECT_EQ(panel.Price(), std::to_string(static_cast<long long>(s.price) * s.days));
    EXPECT_EQ(panel.IncreaseShown(), s.increase);
    EXPECT_EQ(panel.DecreaseShown(), s.decrease);
  }
}

TEST_F(RentHandlerTest, ARentTakesItsCoinsStoresTheExpiryAndReportsOnce) {
  currency->AddCurrency(CurrencyType::Coins, 1000);
  auto panel = test::MakeRentPanel(RentType::Cars);
  auto car = Car("street", 150);
  panel.handler->UpdateView(&car);
  panel.view->SetOptionsHolderState(true);
  // The picker starts at 1 day, so this asks for 3 days at 150 coins, 450 in all.
  panel.handler->AddDays(2);
  int carEvents = 0;
  quests::QuestsContext::EventBus().AddListener<quests::RentCarEvent>([&](const quests::RentCarEvent&) {
    ++carEvents;
    EXPECT_TRUE(RentManager::IsRented("street_RentExpireDate")) << "published after the rent took effect";
  });
  // Counted after the coins were added and the panel was set up, so only events caused by the rent
  // itself are compared.
  auto before = EventNames().size();

  ASSERT_TRUE(panel.handler->TryRent());
  EXPECT_EQ(Coins(), 2000 - 450);
  DateTime expiry;
  ASSERT_TRUE(RentManager::TryGetRentExpireDate("street_RentExpireDate", expiry));
  // The store answers in local time, three hours ahead here, so the date is turned back to
  // universal time before comparing.
  EXPECT_EQ(expiry.ToUniversalTime(), Noon.AddDays(3));
  EXPECT_EQ(carEvents, 1);
  auto names = EventNames();
  ASSERT_EQ(names.size(), before + 3);
  // Only the tail added by the rent is compared, and its order counts: OpenCar has to be last,
  // since the checks below read events.back().
  EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(before), names.end()),
            (std::vector<std::string>{"UserSessionStatistics", "LessMoney", "OpenCar"}));
  auto events = platform::AnalyticsService::ReadEvents();
  EXPECT_EQ(*events.back().Find("Action"), platform::EventParameter::Value(std::string("rent")));
  EXPECT_EQ(*events.back().Find("ModelCar"), platform::EventParameter::Value(std::string("street")));

  // The panel shows the running rent; a second rent is refused and costs nothing.
  EXPECT_TRUE(panel.TimeLeftShown());
  EXPECT_FALSE(panel.OfferShown());
  EXPECT_FALSE(panel.handler->TryRent());
  EXPECT_EQ(Coins(), 1550);
  EXPECT_EQ(carEvents, 1);
}

// A refusal must leave no partial effect, so each row checks coins, stored key, quest event,
// analytics and picker together.
TEST_F(RentHandlerTest, RefusedRentsChangeNothing) {
  struct Case {
    const char* name;
    int coins;
    int price;
    int days;
  };
  const Case cases[] = {
      {"too few coins", 100, 150, 1},
      {"a cost beyond 32 bits", INT_MAX, INT_MAX / 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the balance outright, replacing the fixture's 1000 coins or what the row before left.
    currency->SetCurrency(CurrencyType::Coins, c.coins);
    auto panel = test::MakeRentPanel(RentType::Maps, c.name);
    auto map = Map("Hills", c.price);
    panel.handler->UpdateView(&map);
    panel.handler->SetDayBounds({1, 7});
    panel.handler->SetDayCount(c.days);
    // Opened beforehand, because the last check wants to see that a refusal does not close it.
    panel.view->SetOptionsHolderState(true);
    int mapEvents = 0;
    quests::QuestsContext::EventBus().AddListener<quests::RentMapEvent>([&](const quests::RentMapEvent&) { ++mapEvents; });
    auto before = EventNames().size();
    EXPECT_FALSE(panel.handler->TryRent());
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Hills_RentExpireDate"));
    EXPECT_EQ(mapEvents, 0);
    EXPECT_EQ(EventNames().size(), before);
    EXPECT_TRUE(panel.PickerShown()) << "the picker stays open";
  }
}

TEST_F(RentHandlerTest, AMapRentPublishesItsDaysAndAnEndedRentOffersAgain) {
  auto panel = test::MakeRentPanel(RentType::Maps);
  auto map = Map("Hills", 200);
  std::vector<int> days;
  quests::QuestsContext::EventBus().AddListener<quests::RentMapEvent>(
      [&](const quests::RentMapEvent& e) { days.push_back(e.DayCount); });
  panel.handler->UpdateView(&map);
  panel.handler->AddDays(1);
  ASSERT_TRUE(panel.handler->TryRent());
  EXPECT_EQ(days, (std::vector<int>{2}));
  // Two days at 200 coins: 1000 - 400 = 600.
  EXPECT_EQ(Coins(), 600);
  EXPECT_TRUE(driving::MapUtils::IsMapRented(&map));
  // The timer is read only after a frame; the clock is overridden and does not move, so the full
  // two days are still left.
  engine.Step();
  EXPECT_EQ(panel.timer->GetTimeLeft(), TimeSpan::FromDays(2));
  EXPECT_FALSE(panel.timer->IsPaused());

  // One second past the end, because the expiry moment itself still counts as rented.
  DateTime::SetNowOverride(Noon.AddDays(2).AddSeconds(1));
  engine.Step();
  EXPECT_TRUE(panel.timer->IsFinished());
  EXPECT_TRUE(panel.OfferShown()) << "the timer's end shows the offer";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("Hills_RentExpireDate")) << "until the map is shown again";
  // Showing the map again is what drops the ended record; the timer's end alone changed only the
  // panel.
  panel.handler->UpdateView(&map);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Hills_RentExpireDate"));
  EXPECT_TRUE(panel.OfferShown());
  EXPECT_FALSE(panel.TimeLeftShown());
  ASSERT_TRUE(panel.handler->TryRent()) << "a new rent after the end";
  // The second rent is for 1 day, not 2: the earlier choice of days does not carry over.
  EXPECT_EQ(days, (std::vector<int>{2, 1}));
}

TEST_F(RentHandlerTest, OwnedItemsAndDisabledHandlersShowNoOffer) {
  auto panel = test::MakeRentPanel(RentType::Cars);
  auto owned = Car("owned", 100);
  // Ownership is an integer preference stored under the car's bare id, while a rent uses the id
  // with a suffix.
  engine::PlayerPrefs::SetInt("owned", 1);
  auto notRentable = Car("plain", 0);
  auto rentable = Car("street", 100);
  for (const driving::CarConfig* car : std::vector<const driving::CarConfig*>{&owned, &notRentable, nullptr}) {
    // The rentable car goes first so that the panel is visible and has a key; the checks then
    // prove that the next UpdateView clears both.
    panel.handler->UpdateView(&rentable);
    panel.handler->UpdateView(car);
    EXPECT_FALSE(panel.PanelShown());
    EXPECT_FALSE(panel.OfferShown());
    EXPECT_EQ(panel.handler->currentKey(), "");
    EXPECT_FALSE(panel.handler->TryRent());
  }
  panel.handler->UpdateView(&rentable);
  EXPECT_TRUE(panel.PanelShown());
  // Disabling hides the panel but does not forget the car: enabling brings the offer back without
  // another UpdateView.
  panel.handler->SetEnabled(false);
  EXPECT_FALSE(panel.PanelShown());
  EXPECT_FALSE(panel.OfferShown());
  EXPECT_FALSE(panel.handler->TryRent());
  panel.handler->SetEnabled(true);
  EXPECT_TRUE(panel.PanelShown()) << "the panel's visibility comes back";
  EXPECT_TRUE(panel.OfferShown());
}

TEST(RentViewTest, TheDayPickerFadesFromWhereItStands) {
  engine::test::TestEngine engine;
  auto panel = test::MakeRentPanel(RentType::Cars);
  engine::CanvasGroup* group = panel.view->m_optionsHolderGroup.Get();
  engine.Step();
  panel.view->SetOptionsHolderState(false);
  EXPECT_FALSE(group->Interactable()) << "unusable at once";
  // About half of the 0.2 second fade, so the alpha must be strictly between its ends and the
  // picker still active.
  engine.StepSeconds(0.1);
  EXPECT_GT(group->Alpha(), 0.0f);
  EXPECT_LT(group->Alpha(), 1.0f);
  EXPECT_TRUE(panel.PickerShown());
  panel.view->SetOptionsHolderState(true);  // turns back half-way
  EXPECT_TRUE(group->BlocksRaycasts());
  float from = group->Alpha();
  // The time left is proportional to the alpha still missing, plus a margin of 0.05 seconds. From
  // 0.5 that gives 0.5 * 0.2 + 0.05 = 0.15 seconds, too short for a fade that restarted from 0.
  engine.StepSeconds((1.0f - from) * 0.2f + 0.05);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(group->Interactable());
  panel.view->SetOptionsHolderState(false);
  // Longer than a whole fade; only once it has ended is the picker object itself switched off.
  engine.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_FALSE(panel.PickerShown());

  panel.view->SetOptionsHolderState(true);
  // Destroyed while the fade is starting: whatever still runs must stop quietly, without logging
  // an error or exception for the missing group.
  engine::Object::Destroy(panel.root);
  engine.StepSeconds(0.3);
  EXPECT_EQ(engine.CountLogs(engine::LogType::Exception) + engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace economy
