// Renting a car in a booted game: the rent pays, the rented car rides, and once the
// clock passes the expiry the car is locked again and the offer comes back.

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/RideSetup.h"
#include "app/StartFlow.h"
#include "driving/cars/CarUtils.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"
#include "tests/economy/rent/RentPanelFixture.h"

namespace {

using engine::DateTime;

// Rents through the panel's handler, then reads the result back from three sides: the coin
// balance, CarUtils and the stored preference. The clock is set by hand, so a whole day passes
// between two statements.
TEST(RentScenarioTest, ARentedCarRidesUntilItsRentEnds) {
  engine::test::TestEngine t;
  const DateTime start(2025, 7, 1, 9, 0, 0, engine::DateTimeKind::Utc);
  // Set before the game is registered and booted, so the rent is taken at 09:00:00 on 1 July 2025,
  // the moment the expiry check below counts from.
  DateTime::SetNowOverride(start);
  app::RegisterGame(app::CommandLine{});
  std::optional<app::RideRunner> ride;
  // The runner is made after the registration and before the boot, the same order as HeadlessRide
  // in RideRunnerTest.cpp.
  ride.emplace(true);
  engine::Engine::Boot();
  ASSERT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 600)) << "the start ends in the menu";
  auto* catalogue = framework::GameContext::ResourceProvider();
  auto* coins = framework::GameContext::CurrencyManager();
  ASSERT_NE(catalogue, nullptr);
  // The catalogue becomes ready some time after the menu is reached; the car lookup below has to
  // wait for it.
  ASSERT_TRUE(economy::test::StepUntilReal(
      t, [&] { return catalogue->serviceState() == economy::ServiceInitState::Initialized; }));
  coins->AddCurrency(economy::CurrencyType::Coins, 5000);

  const driving::CarConfig& street = catalogue->GetCarResource("street")->config();
  ASSERT_FALSE(driving::CarUtils::IsCarPurchased(&street));
  auto panel = economy::test::MakeRentPanel(economy::RentType::Cars);
  panel.handler->UpdateView(&street);
  ASSERT_TRUE(panel.OfferShown());
  ASSERT_TRUE(panel.handler->TryRent());
  int balance = 0;
  coins->GetCurrency(economy::CurrencyType::Coins, balance);
  // A new player starts with 1000 coins, so the 5000 added above make 6000 before the rent is
  // paid.
  EXPECT_EQ(balance, 6000 - static_cast<int>(street.rentPrice()));
  EXPECT_TRUE(driving::CarUtils::IsCarRented(&street));

  // The rented car rides.
  ASSERT_TRUE(app::RideSetup::Prepare("Lakeside", "street"));
  engine::SceneManager::LoadScene("Lakeside");
  // Run counts frames: 600 of them are ten seconds at 60 a second.
  ride->Run(10 * 60);
  auto summary = nlohmann::json::parse(ride->Summary().ToJson());
  EXPECT_EQ(summary["car"], "street");
  EXPECT_GT(summary["distance"].get<float>(), 50.0f);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("street_RentExpireDate"));

  // A day later the rent has ended: the car is locked and offered again.
  DateTime::SetNowOverride(start.AddDays(1).AddSeconds(1));
  // The clock now reads 09:00:01 on 2 July, one second past a full day.
  EXPECT_FALSE(driving::CarUtils::IsCarRented(&street));
  EXPECT_FALSE(driving::CarUtils::IsCarPurchased(&street));
  auto again = economy::test::MakeRentPanel(economy::RentType::Cars, "RentPanelAgain");
  again.handler->UpdateView(&street);
  EXPECT_TRUE(again.OfferShown());
  EXPECT_FALSE(again.TimeLeftShown());
  // Checked after the rent queries and the second panel's update, so the record may be dropped by
  // either of them.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("street_RentExpireDate")) << "the ended rent's record is gone";
  // An empty optional lifts the override.
  DateTime::SetNowOverride(std::nullopt);
}

}  // namespace
