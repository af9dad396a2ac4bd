// The spec screen: prices of stages, applying them with their events, the bars, the
// body height and the stats the ride takes.

#include <gtest/gtest.h>

#include <cmath>

#include "driving/cars/CarTuningSaveData.h"
#include "tests/garage/tuning/SpecsScreenFixture.h"

namespace garage {
namespace {

using test::SpecsScreenFixture;

// Tests that prepare bought stages do so through Store, which writes the record into the tuning
// loader. It has to run before the handler's Initialize, because the prices and the dirty state
// are then measured against that record.
class SpecsScreenTest : public SpecsScreenFixture {
 protected:
  // Stored stages of the car: current and highest bought per line.
  void Store(PreviewCar* car, std::uint8_t current, std::uint8_t max) {
    // Starting from the car's default record keeps the id and the other lines valid; only the
    // power line is replaced.
    driving::CarTuningSaveData record = CarTuningLoader::DefaultRecord(car->config());
    record.engineTuning = {current, max};
    CarTuningLoader::Instance()->SaveTuning(record);
  }
};

// The price of a stage is the sum of the table entries from the highest bought stage up to the
// chosen one, counted from zero. With 2 bought, choosing 4 pays entries 2 and 3, which is 700,
// while choosing 1 pays nothing.
TEST_F(SpecsScreenTest, StagesAboveTheHighestBoughtCostTheirEntriesAndMovingDownIsFree) {
  PreviewCar* car = Car("street");
  Store(car, 2, 2);
  handler->Initialize(car);
  EXPECT_FALSE(ApplyShown());
  struct Case {
    std::uint8_t power, brakes;
    int price;
  };
  // The cases share one handler and none of them applies, so each price is measured from the
  // stored stage 2 and not from the case before.
  const Case cases[] = {
      {4, 0, 300 + 400},        // entries 2 and 3 of the power line
      {1, 0, 0},                // bought before
      {2, 0, 0},                // as applied: nothing to pay, nothing to apply
      {3, 2, 300 + 100 + 200},  // two lines add up
      {9, 0, 300 + 400},        // past the table: the entries there are
  };
  for (const Case& c : cases) {
    // Without the cast the stage would be printed as a character, since it is a byte.
    SCOPED_TRACE(static_cast<int>(c.power));
    handler->SetPowerIndex(c.power);
    handler->SetBrakesIndex(c.brakes);
    EXPECT_EQ(handler->GetPrice(), c.price);
    // The button follows the dirty flag and not the price: stage 1 costs 0, yet it differs from
    // the applied stage 2 and has to be offered.
    EXPECT_EQ(ApplyShown(), handler->isDirty());
    if (handler->isDirty()) EXPECT_EQ(Price(), std::to_string(c.price));
  }
  handler->SetBrakesIndex(static_cast<std::uint8_t>(0));
  // 2.7 counts as stage 2, the applied one, so the screen is clean again.
  handler->SetPowerIndex(2.7f);  // a slider's value counts by its whole stage
  EXPECT_EQ(handler->CurrentData().powerIndex, 2);
  EXPECT_FALSE(handler->isDirty());
}

TEST_F(SpecsScreenTest, ApplyingAFreeStageStoresItAndStillSendsItsEvents) {
  PreviewCar* car = Car("street");
  Choose(car);
  Store(car, 2, 2);
  handler->Initialize(car);
  // Anything logged during setup is dropped, so the comparison below sees just what TryApply
  // sends, in its order.
  log.clear();
  handler->SetPowerIndex(static_cast<std::uint8_t>(1));
  ASSERT_TRUE(handler->TryApply());

  driving::CarTuningSaveData record;
  CarTuningLoader::Instance()->LoadTuning(car->config(), record);
  EXPECT_EQ(record.engineTuning.current, 1);
  EXPECT_EQ(record.engineTuning.max, 2) << "the highest bought stays";
  EXPECT_EQ(log, (std::vector<std::string>{"bus:Specs", "analytics:LessMoney", "bus:CurrencyTyped"}));
  ASSERT_EQ(specs.size(), 1u);
  // Previous and Applied are the stages before and after. Maximum is how many stages each line
  // offers, not the highest bought, which is 2 for power here.
  EXPECT_EQ(specs[0].Previous, quests::Specs(2, 0, 0, 0));
  EXPECT_EQ(specs[0].Applied, quests::Specs(1, 0, 0, 0));
  EXPECT_EQ(specs[0].Maximum, quests::Specs(4, 4, 4, 2));
  ASSERT_EQ(currency.size(), 1u);
  EXPECT_EQ(currency[0].Price, 0);
  EXPECT_EQ(currency[0].EventType, quests::CurrencyEventType::TuningPurchased);
  // The assertion stops the test on a missing field, because the next line dereferences the
  // result.
  ASSERT_NE(analyticsFields[0].Find("Source"), nullptr);
  EXPECT_EQ(economy::FieldTable::ToText(*analyticsFields[0].Find("Source")), "upgrade");
  EXPECT_EQ(economy::FieldTable::ToText(*analyticsFields[0].Find("BalanceDifference")), "0");
  EXPECT_FALSE(ApplyShown());
  // The ride gets the applied stage 1, although stage 2 remains bought.
  EXPECT_FLOAT_EQ(SessionStats().enginePower, 2.5f);
}

// Checks both sides of the price limit: 299 coins fail against a price of 300, and exactly 300
// succeed and leave nothing.
TEST_F(SpecsScreenTest, APricedApplyTakesTheCoinsOrChangesNothing) {
  PreviewCar* car = Car("street");
  Choose(car);
  handler->Initialize(car);
  handler->SetMaxSpeedIndex(static_cast<std::uint8_t>(2));  // 100 + 200
  coins->AddCurrency(economy::CurrencyType::Coins, 299);
  EXPECT_FALSE(handler->TryApply());
  EXPECT_EQ(Coins(), 299);
  // A refused apply keeps the choice pending, which is why the second TryApply works without
  // choosing the stage again.
  EXPECT_TRUE(handler->isDirty());
  EXPECT_TRUE(ApplyShown());
  EXPECT_TRUE(specs.empty());
  EXPECT_FLOAT_EQ(SessionStats().maxSpeed, 200.0f) << "the untuned car still";

  coins->AddCurrency(economy::CurrencyType::Coins, 1);
  EXPECT_TRUE(handler->TryApply());
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(handler->isDirty());
  EXPECT_FLOAT_EQ(SessionStats().maxSpeed, 220.0f);
  EXPECT_EQ(handler->MaxData().maxSpeedIndex, 2);
  EXPECT_EQ(currency.back().Price, 300);

  // Undo goes back to what was applied last.
  handler->SetMaxSpeedIndex(static_cast<std::uint8_t>(0));
  // Stage 0 was only chosen, not applied, so Undo returns to stage 2, and with nothing pending the
  // button hides.
  handler->Undo();
  EXPECT_EQ(handler->CurrentData().maxSpeedIndex, 2);
  EXPECT_FALSE(ApplyShown());
}

TEST_F(SpecsScreenTest, OnlyTheSessionsOwnCarsStatsReachTheRide) {
  PreviewCar* chosen = Car("street");
  PreviewCar* looked = Car("hyper");
  // The second car needs a base speed other than 200, or its stats reaching the session would go
  // unnoticed.
  looked->m_config.m_baseMaxSpeed = 290;
  Choose(chosen);
  handler->Initialize(chosen);
  EXPECT_FLOAT_EQ(SessionStats().maxSpeed, 200.0f);
  handler->Initialize(looked);
  // Enough coins make the purchase succeed, so the unchanged 200 below cannot be the result of a
  // refused apply.
  coins->AddCurrency(economy::CurrencyType::Coins, 1000);
  handler->SetMaxSpeedIndex(static_cast<std::uint8_t>(1));
  EXPECT_TRUE(handler->TryApply());
  EXPECT_FLOAT_EQ(SessionStats().maxSpeed, 200.0f) << "never another car's stats";
}

// A bar's fill is (value - low) / (high - low): power 2 on 1..5 gives 1/4, and stage 4 raises
// power to 4, which gives 3/4.
TEST_F(SpecsScreenTest, BarsFillOnTheirRangesAndTheBodyRidesAtTheHandlingStage) {
  PreviewCar* car = Car("street");
  handler->Initialize(car);
  t.Step(60);
  // Power 2 on 1..5, brakes 100 on 50..302, speed 200 on 120..504.
  EXPECT_NEAR(view->m_basePowerImage->image()->FillAmount(), 0.25f, 1e-4f);
  EXPECT_NEAR(view->m_baseBrakeForceImage->image()->FillAmount(), 50.0f / 252.0f, 1e-4f);
  EXPECT_NEAR(view->m_baseMaxSpeedImage->image()->FillAmount(), 80.0f / 384.0f, 1e-4f);
  // Handling has no linear range: the fill is 1 - exp(-turn / speed^(1 / (2 * turn))). Turn 3 at
  // speed 200 gives about 0.71, while the tuned turn of 0.4 below gives about 0.0005.
  const float handling = 1.0f - std::exp(-3.0f / std::pow(200.0f, 1.0f / 6.0f));
  EXPECT_NEAR(view->m_baseHandlingImage->image()->FillAmount(), handling, 1e-4f);
  // With no stage chosen the tuned bar matches the base bar.
  EXPECT_NEAR(view->m_tunedPowerImage->image()->FillAmount(), 0.25f, 1e-4f);

  handler->SetHandlingIndex(static_cast<std::uint8_t>(1));  // turn speed Set to 0.4, body 0.02 higher
  handler->SetPowerIndex(static_cast<std::uint8_t>(4));     // 2 + 2
  t.Step(60);
  EXPECT_NEAR(view->m_tunedPowerImage->image()->FillAmount(), 0.75f, 1e-4f);
  const float tuned = 1.0f - std::exp(-0.4f / std::pow(200.0f, 1.0f / 0.8f));
  EXPECT_NEAR(view->m_tunedHandlingImage->image()->FillAmount(), tuned, 1e-4f);
  // The body moves for a stage that is merely chosen; TryApply has not run here.
  EXPECT_NEAR(car->extBody()->LocalPosition().y, 0.02f, 1e-5f);
  EXPECT_EQ(view->m_handlingSlider->slider()->MaxValue(), 2.0f) << "as many stages as entries";
}

TEST_F(SpecsScreenTest, BarsNeverShowANumberThatIsNone) {
  PreviewCar* car = Car("street");
  handler->Initialize(car);
  // These inputs break the plain formula. Turn 0 makes the exponent infinite, so speeds 0 and 0.5
  // end in 0 / 0, and turn -1 at speed 200 gives a large negative fill. The expected result is 0
  // in each case.
  for (float turn : {0.0f, -1.0f}) {
    for (float speed : {0.0f, 0.5f, 1.0f, 200.0f}) {
      const float fill = handler->EvaluateNormalizedHandling(turn, speed);
      EXPECT_FALSE(std::isnan(fill)) << turn << " " << speed;
      EXPECT_EQ(fill, 0.0f);
    }
  }
  // Low and high are equal, so the usual division would be by zero.
  handler->m_powerRange = {0.0f, 0.0f};
  EXPECT_EQ(handler->EvaluateNormalizedPower(3.0f), 0.0f) << "an empty range fills nothing";
}

}  // namespace
}  // namespace garage
