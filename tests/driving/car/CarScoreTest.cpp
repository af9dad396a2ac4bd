// Scoring of a ride: overtakes (speed, the oncoming factor, the multiplier) and the
// five bonus pick-ups with their timed effects, icons and events.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using quests::BonusType;

// Holds a started ride on an empty road and notes the quest events it fires. Tests call the car's
// trigger handlers with cars and pick-ups they place themselves, so the points come from known
// contacts.
class CarScoreTest : public ::testing::Test {
 protected:
  CarScoreTest() {
    // Cleared before the start, so that no car of the traffic adds an overtake of its own.
    ride.ClearRoad();
    EXPECT_TRUE(ride.Started());
    auto& bus = quests::QuestsContext::EventBus();
    bus.AddListener<quests::BonusEvent>([this](const quests::BonusEvent& e) { bonusEvents.push_back(e.BonusType); });
    bus.AddListener<quests::OvertakingEvent>([this](const quests::OvertakingEvent&) { events.push_back("overtake"); });
    bus.AddListener<quests::SpeedMultiplierEvent>(
        [this](const quests::SpeedMultiplierEvent& e) { multipliers.push_back(e.SpeedMultiplier); });
  }

  Car& car() { return *ride.car; }

  // A traffic car beside the player car: `across` metres to its right, moving at
  // kmh along (or against) the car's heading.
  engine::Collider& Other(float across, float kmh, bool oncoming) {
    engine::Transform* self = car().transform();
    engine::GameObject* go = engine::GameObject::Create("other");
    go->transform()->SetPosition(self->Position() + self->Right() * across);
    // An oncoming car is turned by 180 degrees. Its velocity below follows its own forward
    // direction, so `kmh` stays positive for both directions.
    go->transform()->SetRotation(oncoming ? self->Rotation() * engine::Quaternion::Euler(0, 180, 0) : self->Rotation());
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Keeps the body from falling and gaining a downward speed if the engine steps.
    body->SetUseGravity(false);
    body->SetVelocity(go->transform()->Forward() * (kmh / 3.6f));
    auto* sensor = go->AddComponent<engine::BoxCollider>();
    sensor->SetIsTrigger(true);
    return *sensor;
  }

  // Puts a pick-up on the road as the traffic would: active and off the free list. Both matter,
  // since an inactive one is ignored and IsFree could not otherwise show its return. As the tests
  // use them, 0 and 1 give 500 and 1500 points, 2 more power, 3 no traffic and 4 the double score.
  engine::GameObject& PickUp(int index) {
    engine::GameObject* bonus = ride.traffic->bonuses[static_cast<std::size_t>(index)].Get();
    bonus->SetActive(true);
    std::erase_if(ride.traffic->freeBonuses, [bonus](const auto& b) { return b == bonus; });
    return *bonus;
  }
  // Calls the handler directly, so the car need not touch the pick-up and no step passes.
  void Take(int index) { car().OnTriggerEnter(*PickUp(index).GetComponent<engine::Collider>()); }
  bool IsFree(int index) const {
    engine::GameObject* bonus = ride.traffic->bonuses[static_cast<std::size_t>(index)].Get();
    return std::find(ride.traffic->freeBonuses.begin(), ride.traffic->freeBonuses.end(), bonus) !=
           ride.traffic->freeBonuses.end();
  }
  static Vector2 At(const engine::Ref<engine::GameObject>& go) {
    return go->GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  static float Fill(const engine::Ref<engine::GameObject>& go) { return go->GetComponent<engine::Image>()->FillAmount(); }

  CarTestRide ride{7, 0};
  std::vector<BonusType> bonusEvents;
  std::vector<std::string> events;
  std::vector<float> multipliers;
};

TEST_F(CarScoreTest, OvertakesScoreBySpeedAndMultipliersOnlyWellAboveTheOtherCar) {
  struct Case {
    const char* what;
    float speed, otherKmh;
    bool oncoming;
    float across;
    int points;  // 0: no overtake
    bool right;
  };
  // Both refused rows sit on a limit: 120 km/h is not yet fast enough, and 150 - 30 = 120 is too
  // close to the other car's speed. The others score the speed in km/h, 150, and an oncoming car
  // makes it 150 * 1.2 = 180.
  const Case cases[] = {
      {"at exactly 120 km/h", 120.0f, 0.0f, false, 3.0f, 0, false},
      {"the other car at speed - 30", 150.0f, 120.0f, false, 3.0f, 0, false},
      {"a car left behind on the right", 150.0f, 60.0f, false, 3.0f, 150, true},
      {"an oncoming car on the left", 150.0f, 60.0f, true, -3.0f, 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car().score = 0;
    // An overtake raises the multiplier, so it is put back to 1 or the next row's points would be
    // scaled.
    car().scoreMultiplier = 1.0f;
    car().txtLScore->SetText("");
    car().txtRScore->SetText("");
    events.clear();
    multipliers.clear();
    car().speed = c.speed;
    // An overtake is judged when the other car's sensor leaves the player car.
    car().OnTriggerExit(Other(c.across, c.otherKmh, c.oncoming));
    EXPECT_EQ(car().score, c.points);
    if (c.points == 0) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    EXPECT_EQ((c.right ? car().txtRScore : car().txtLScore)->text(), "+" + std::to_string(c.points));
    // Both labels were cleared above, so the empty one proves that the points went to a single
    // side.
    EXPECT_EQ((c.right ? car().txtLScore : car().txtRScore)->text(), "");
    EXPECT_TRUE((c.right ? car().txtRScore : car().txtLScore)->GetComponent<engine::UiAnimator>()->IsPlaying("scoreAnim"));
    // At 150 km/h this is 1.015. The points above are still 150 and not 152, so the overtake is
    // scored first and the multiplier raised afterwards.
    EXPECT_FLOAT_EQ(car().scoreMultiplier, 1.0f + c.speed * 0.0001f);
    EXPECT_EQ(events, std::vector<std::string>{"overtake"});
    EXPECT_EQ(multipliers, std::vector<float>{car().scoreMultiplier});
  }
  // The multiplier scales later overtakes: 200 km/h at x1.02 is 204.
  car().score = 0;
  car().scoreMultiplier = 1.02f;
  car().speed = 200.0f;
  car().OnTriggerExit(Other(3.0f, 0.0f, false));
  EXPECT_EQ(car().score, 204);
  // Two rows of the table and this last overtake; the refused ones do not count. The counter is
  // not reset between rows.
  EXPECT_EQ(car()._overtakeCount, 3);
}

TEST_F(CarScoreTest, PointPickUpsAddTheirPointsAndComeBackToTheTraffic) {
  car().scoreMultiplier = 1.5f;  // points pick-ups ignore the multipliers
  Take(0);
  EXPECT_EQ(car().score, 500);
  EXPECT_EQ(car().txtCoinsBonusText->text(), "500");
  // Checked before any step, while the label still stands where its flight begins.
  EXPECT_EQ(At(car().txtCoinsBonus), Vector2(500.0f, -280.0f));
  EXPECT_FALSE(ride.traffic->bonuses[0]->ActiveSelf());
  EXPECT_TRUE(IsFree(0)) << "it may appear again";
  Take(1);
  EXPECT_EQ(car().score, 2000);
  EXPECT_EQ(bonusEvents, (std::vector<BonusType>{BonusType::Points_500, BonusType::Points_1500}));
  EXPECT_EQ(car()._collectedBonusesTypes, bonusEvents);
  // The coin label flies in and fades before it arrives.
  ride.engine.Step(60);
  EXPECT_LT(At(car().txtCoinsBonus).x, 30.0f);
  EXPECT_EQ(car().txtCoinsBonusCanvasGroup->Alpha(), 0.0f);
}

TEST_F(CarScoreTest, MorePowerRestartsItsTimerOnASecondPickUpAndEndsAfterAbout13Seconds) {
  // The power without any bonus, to which the car must return.
  const float base = car().savePower;
  Take(2);
  EXPECT_FLOAT_EQ(car().power, base * 1.15f);
  ASSERT_EQ(car().activeBonuses.size(), 1u);
  EXPECT_EQ(At(car().maxPowerBonus), Vector2(580.0f, -200.0f));
  EXPECT_FALSE(IsFree(2)) << "off the road while it runs";
  // 6 s of roughly 13 leave about 7/13 = 0.54 of the icon filled.
  ride.engine.Step(60 * 6);
  EXPECT_LT(Fill(car().maxPowerBonus), 0.6f);
  EXPECT_NEAR(At(car().maxPowerBonus).x, 40.0f, 1.0f) << "settled in the bar's first place";
  Take(2);
  // The boosts multiply: 1.15 * 1.15 = 1.3225. The list still holds one entry, so a second pick-up
  // renews the running bonus instead of adding another.
  EXPECT_FLOAT_EQ(car().power, base * 1.3225f);
  EXPECT_EQ(car().activeBonuses.size(), 1u);
  EXPECT_EQ(Fill(car().maxPowerBonus), 1.0f);
  // Without a fresh timer the bonus would have ended about 7 s after the second pick-up.
  ride.engine.Step(60 * 13);
  EXPECT_EQ(car().activeBonuses.size(), 1u) << "13 s of a fresh timer";
  ride.engine.Step(60);
  EXPECT_TRUE(car().activeBonuses.empty());
  // Exactly equal, although two boosts were applied: no rounding error may stay behind.
  EXPECT_EQ(car().power, base);
  EXPECT_EQ(car().maxPowerBonus->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
  EXPECT_TRUE(IsFree(2));
}

TEST_F(CarScoreTest, DoubleScoreDoublesLaterPointsAndNoTrafficStopsNewCars) {
  Take(4);
  EXPECT_EQ(car().scoreBonusMultiplier, 2);
  // The label is written during a frame, so one must pass before its text is read.
  ride.engine.Step();
  EXPECT_EQ(car().scoreMultiplierTxtText->text(), "x2.0");
  EXPECT_EQ(car().scoreMultiplierTxtText->color(), engine::Color(0.5960785f, 0.0f, 1.0f, 1.0f));
  car().speed = 150.0f;
  car().OnTriggerExit(Other(3.0f, 0.0f, true));
  // Speed, oncoming factor and double score multiply: 150 * 1.2 * 2 = 360.
  EXPECT_EQ(car().score, 360);

  // This second between the two pick-ups makes the double score run out first, which the order
  // below relies on.
  ride.engine.Step(60);
  Take(3);
  EXPECT_TRUE(ride.traffic->noTraffic);
  ASSERT_EQ(car().activeBonuses.size(), 2u);
  ride.engine.Step(120);
  // Places in the bar are 80 apart: 40 for the first icon, 120 for the second.
  EXPECT_NEAR(At(car().noTrafficBonus).x, 120.0f, 2.0f) << "the second place";
  // The double score ends first; the other icon moves up and goes on.
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car().scoreBonusMultiplier == 1; }, 60 * 14));
  EXPECT_EQ(car().activeBonuses.size(), 1u);
  ride.engine.Step(120);
  EXPECT_NEAR(At(car().noTrafficBonus).x, 40.0f, 2.0f);
  EXPECT_EQ(car().scoreMultiplierTxtText->color(), engine::Color(1.0f, 0.8666667f, 0.0f, 1.0f));
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !ride.traffic->noTraffic; }, 60 * 14));
  EXPECT_TRUE(IsFree(3) && IsFree(4));
}

TEST_F(CarScoreTest, PickUpsCountOnceAndNeverWhileCrashedOrUnknown) {
  // Driven through: both body colliders of the car meet the pick-up in the same step.
  engine::GameObject& bonus = PickUp(0);
  bonus.transform()->SetPosition(car().transform()->Position());
  // Here the physics itself reports the contact, unlike the direct calls elsewhere, so both
  // colliders get their chance to count it.
  ride.engine.Step(2);
  EXPECT_EQ(car().score, 500);
  EXPECT_EQ(bonusEvents.size(), 1u);
  // Taken already (off the road): ignored.
  car().OnTriggerEnter(*bonus.GetComponent<engine::Collider>());
  EXPECT_EQ(car().score, 500);

  // A trigger whose name belongs to no bonus must change nothing.
  engine::GameObject* stranger = engine::GameObject::Create("fuel");
  auto* trigger = stranger->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  car().OnTriggerEnter(*trigger);
  engine::Collider& solid = *PickUp(1).GetComponent<engine::Collider>();
  // A real bonus with a collider that is not a trigger is ignored too.
  solid.SetIsTrigger(false);
  car().OnTriggerEnter(solid);
  // Made a proper trigger again, so that the crash alone is what refuses the next contact.
  solid.SetIsTrigger(true);
  car().crash = true;
  car().OnTriggerEnter(solid);
  // One check covers all three refusals: had the pick-up counted, its 1500 points would make this
  // 2000.
  EXPECT_EQ(car().score, 500);
  EXPECT_EQ(bonusEvents.size(), 1u);
}

}  // namespace
}  // namespace driving::testing
