// The ride's HUD and panels in a map scene: what a new player sees, the results' reveal and its buttons, the cars on
// offer and their purchase, and the pause panel's resume.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devtools/debug/Buffer.h"
#include "driving/ui/AvailableCar.h"
#include "driving/ui/AvailableCarNode.h"
#include "driving/ui/UIButtonHomeFromRestartPanel.h"
#include "driving/ui/UIButtonPlayFromPause.h"
#include "driving/ui/UIButtonRestartFromRestartPanel.h"
#include "driving/ui/UIManager.h"
#include "driving/ui/UIRestartPanelView.h"
#include "driving/ui/UIRestartPanelViewItem.h"
#include "driving/ui/UIWinPanel.h"
#include "economy/catalogue/ResourceProvider.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

TEST(UIWinPanelTest, TheRevealPlaysFasterAfterAShortTrip) {
  struct Case {
    float seconds, scale;
  };
  // The values sit on the limits. Below 120 s the reveal runs at 4, between 120 and 320 at 3, and
  // from 320 on at 1. Exactly 120 belongs to neither fast range and gives 1.
  for (const Case& c : {Case{0.0f, 4.0f}, Case{119.0f, 4.0f}, Case{120.0f, 1.0f}, Case{121.0f, 3.0f},
                        Case{319.9f, 3.0f}, Case{320.0f, 1.0f}, Case{900.0f, 1.0f}}) {
    EXPECT_EQ(UIWinPanel::RevealTimeScale(c.seconds), c.scale) << c.seconds << " s";
  }
}

// How strongly a label shows: its own colour's alpha times every canvas group above it;
// 0 when it or a parent is inactive.
float Shown(const engine::Text* label) {
  // A missing label counts as hidden, so the caller's check fails with a message instead of the
  // test crashing.
  if (!label || !label->gameObject()->ActiveInHierarchy()) return 0.0f;
  float alpha = label->color().a;
  // The walk starts at the label itself, so a group on its own object counts as well. A label with
  // alpha 1 under groups of 0.5 and 0.8 gives 0.4.
  for (const engine::Transform* t = label->transform(); t; t = t->Parent()) {
    if (const auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha;
}

TEST(RideHudTest, ANewPlayerSeesTheCountdownTheSpeedWithItsUnitAndTheGear) {
  CarTestRide ride(7, 0);
  ASSERT_TRUE(ride.engine.StepUntil([&] { return ride.Counter() == "3"; }, 300));
  Car& car = *ride.car;
  // The count shows in full while the main panel is hidden.
  float counter = 0.0f;
  // Keeps the highest value of 20 frames, so the count has to be fully visible at some moment, not
  // throughout. A third of a second later it must still read 3.
  for (int i = 0; i < 20; ++i) {
    ride.engine.Step();
    counter = std::max(counter, Shown(car.txtStartCounter.Get()));
  }
  EXPECT_GT(counter, 0.9f) << "the count is visible";
  EXPECT_EQ(ride.Counter(), "3");
  ASSERT_TRUE(ride.Started());
  ride.engine.Step(30);
  for (const engine::Text* label : {car.txtSpeed.Get(), car.txtSpeedUnits.Get(), car.txtGear.Get(), car.txtScore.Get()}) {
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->gameObject()->Name());
    EXPECT_GT(Shown(label), 0.9f);
    EXPECT_FALSE(label->text().empty());
  }
  EXPECT_EQ(car.txtSpeedUnits->text(), "KMH");
  // stoi throws when the text does not begin with a number, so an empty or placeholder text fails
  // here.
  EXPECT_NO_THROW((void)std::stoi(car.txtSpeed->text())) << car.txtSpeed->text();
  EXPECT_NO_THROW((void)std::stoi(car.txtGear->text())) << car.txtGear->text();
  EXPECT_TRUE(car.tahometer->ActiveInHierarchy()) << "the rpm gauge";
}

// Every test starts in a running ride. The ride member is declared at the end of the class but is
// built before the constructor's body, which already uses it.
class RidePanelsTest : public ::testing::Test {
 protected:
  RidePanelsTest() {
    // An empty scene under the menu's name gives the home buttons something to load without
    // building the real menu.
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
    ride.ClearRoad();
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(ride.Started());
  }

  Car& car() { return *ride.car; }
  UIWinPanel& results() { return *car()._uIWinPanel; }
  template <typename T>
  T* ButtonOf(const char* name) {
    // Answers null both when the object is missing and when it lacks the component.
    engine::GameObject* go = engine::GameObject::Find(name, true);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // A crash whose results are open.
  // Answers the ride's final score.
  int Crash(float tripSeconds) {
    // The fields are set directly, so no real collision is needed. The trip time decides the speed
    // of the reveal.
    car()._timeOfTrip = tripSeconds;
    car().crash = true;
    car().score = 400;
    car().OpenRestartPanel();
    ride.engine.Step();
    // Read back after the panel has opened, so callers compare the coins with what the ride holds
    // by then and not with the 400 put in.
    return car().score;
  }
  garage::UIAnimationGroup& Reveal() { return *results()._groupsShow.front(); }
  // Seconds until the condition holds, in frames of 1/60 s.
  double SecondsUntil(const std::function<bool()>& done, int most = 600) {
    // A frame runs before the first check, so a condition that already holds answers 1/60 and not
    // 0. If the time runs out the answer is -1, which fails the comparisons with an expected time.
    for (int i = 1; i <= most; ++i) {
      ride.engine.Step();
      if (done()) return i / 60.0;
    }
    return -1.0;
  }

  CarTestRide ride{7, 0};
};

TEST_F(RidePanelsTest, OpeningPlaysTheRevealAtTheTripsScaleAndAButtonSkipsIt) {
  Crash(60.0f);
  // 60 s is a short trip, hence the scale of 4.
  EXPECT_EQ(Reveal()._sequenceTimescale, 4.0f);
  EXPECT_TRUE(Reveal().IsPlaying());
  // Lets the reveal get under way, so the press interrupts it. No frame runs between the press and
  // the checks, so the rows must reach their full size within the click itself.
  ride.engine.Step(2);
  ButtonOf<engine::Button>("restartPanelDoubleButton")->Click();
  // Every row at its end state at once.
  for (const auto& item : results().PanelView()->_uIRestartPanelViewItems) {
    EXPECT_EQ(item->transform()->LocalScale(), engine::Vector3::One());
  }
}

// Presses the same button twice, first during the reveal and then after it. The end of the crash
// state marks the moment of the restart, and 1.5 frames of tolerance absorb the rounding to whole
// frames.
TEST_F(RidePanelsTest, RestartDuringTheRevealWaitsThreeSecondsAfterItOneAndAHalf) {
  const int banked = Crash(60.0f);
  ASSERT_TRUE(Reveal().IsPlaying());
  auto* restart = ButtonOf<UIButtonRestartFromRestartPanel>("restartPanelRestartButton");
  restart->Button()->Click();
  // A second press during the wait must not start another restart.
  EXPECT_FALSE(restart->Button()->IsInteractable()) << "blocked for 3 s";
  const double restarted = SecondsUntil([&] { return !car().crash; });
  EXPECT_NEAR(restarted, 3.0, 1.5 / 60.0);
  // The player begins with 1000 coins, and the ride's score is added to them.
  EXPECT_EQ(CarTestRide::Coins(), 1000 + banked) << "the restart banked the coins";

  ASSERT_TRUE(ride.Started());
  // 200 s lies between 120 and 320, so this reveal runs at 3.
  Crash(200.0f);
  EXPECT_EQ(Reveal()._sequenceTimescale, 3.0f);
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !Reveal().IsPlaying(); }, 600));
  ride.engine.Step(60 * 3);  // the block of the last press is over
  restart->Button()->Click();
  EXPECT_NEAR(SecondsUntil([&] { return !car().crash; }), 1.5, 1.5 / 60.0);
}

TEST_F(RidePanelsTest, HomeMarksTheGarageBlocksTwoSecondsAndLeavesOneAndAHalfLater) {
  const int banked = Crash(60.0f);
  // Cleared first, so that finding it set afterwards can be put down to the click.
  devtools::Buffer::SetGarageImmediateInMenu(false);
  auto* home = ButtonOf<UIButtonHomeFromRestartPanel>("restartPanelHomeButton");
  home->Button()->Click();
  EXPECT_TRUE(devtools::Buffer::GarageImmediateInMenu());
  EXPECT_FALSE(home->Button()->IsInteractable());
  // The coins serve as the clock: they change at the moment the ride is left, 1.5 s after the
  // press.
  EXPECT_NEAR(SecondsUntil([&] { return CarTestRide::Coins() == 1000 + banked; }), 1.5, 1.5 / 60.0) << "home banks the coins";
}

TEST_F(RidePanelsTest, ThePausePanelsHomeBanksTheCoinsAndOpensTheGarageToo) {
  UIManager::Instance()->OpenPausePanel();
  ride.engine.Step();
  car().score = 300;
  devtools::Buffer::SetGarageImmediateInMenu(false);
  // Unlike home on the results panel this acts at once: the checks follow without a frame in
  // between.
  engine::GameObject::Find("pausePanelHomeButton")->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(devtools::Buffer::GarageImmediateInMenu());
  // 1000 coins at the start plus the score of 300. The score then goes to 0, so the same points
  // cannot be banked again.
  EXPECT_EQ(CarTestRide::Coins(), 1300);
  EXPECT_EQ(car().score, 0);
}

TEST_F(RidePanelsTest, ResumeFromThePausePlaysThePanelAwayAndCountsDownAgain) {
  UIManager::Instance()->OpenPausePanel();
  ride.engine.Step();
  ASSERT_TRUE(car().PausePanel->ActiveSelf());
  // Game time stands still during the pause. The wait below is counted in engine frames, so it can
  // be measured all the same.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  auto* resume = ButtonOf<UIButtonPlayFromPause>("pausePanelResumeButton");
  resume->Button()->Click();
  EXPECT_FALSE(resume->Button()->IsInteractable());
  EXPECT_NEAR(SecondsUntil([&] { return ride.Counter() == "3"; }), 1.5, 1.5 / 60.0);
  EXPECT_FALSE(car().PausePanel->ActiveSelf());
  // Otherwise the next pause would open with a dead resume button.
  EXPECT_TRUE(resume->Button()->IsInteractable()) << "interactable again once hidden";
}

// Adds a catalogue of nine cars and a balance of 5000 to the ride. The cars are laid out so that
// each reason for leaving one out occurs, with prices on both sides of the balance.
class AvailableCarTest : public RidePanelsTest {
 protected:
  AvailableCarTest() {
    engine::GameObject* systems = framework::GameContext::Instance()->gameObject();
    auto* catalogue = systems->AddComponent<economy::ResourceProvider>();
    framework::GameContext::Instance()->resourceProvider = catalogue;
    economy::ResourceProvider::CarList cars;
    auto add = [&](const char* id, unsigned price, bool rewarded) {
      auto car = std::make_shared<CarResource>();
      car->m_id = id;
      // The id is set on the config as well, since the slots are later read through their config.
      car->config().m_id = id;
      car->config().m_price = price;
      car->config().m_isRewarded = rewarded;
      car->Awake();
      cars.push_back(car);
    };
    add("free", 0, false);           // owned: free of charge
    add("atBalance", 5000, false);   // priced exactly at the balance
    add("videos", 3, true);          // unlocked by videos
    add("bought", 1000, false);      // owned
    add("justBelow", 4999, false);   // offered
    add("cheap", 100, false);        // offered
    add("dear", 9000, false);        // too dear
    add("cheaper", 50, false);       // offered
    add("cheapest", 10, false);      // offered, beyond the three slots
    catalogue->SetCarList(std::move(cars));
    // Ownership is a preference stored under the car's id, with 1 for owned.
    engine::PlayerPrefs::SetInt("bought", 1);
    SetBalance(5000);
    // The list makes its slots when the results panel first shows.
    car().RestartPanel->SetActive(true);
  }
  static void SetBalance(int coins) { framework::GameContext::CurrencyManager()->SetCurrency(economy::CurrencyType::Coins, coins); }
  AvailableCar& offers() { return *car()._availableCar; }
  std::vector<std::string> Offered() {
    std::vector<std::string> ids;
    for (const auto& node : offers()._availableCarNodes) {
      // Hidden slots are skipped, because they may still hold the car of an earlier show.
      if (node->gameObject()->ActiveSelf()) ids.push_back(node->_carConfig->m_id);
    }
    return ids;
  }
};

TEST_F(AvailableCarTest, OffersCarsNotOwnedNotByVideosAndBelowTheBalanceInCatalogueOrder) {
  offers().Show();
  // Owned cars, the video car and those at 5000 or more drop out. Three slots take the first three
  // of the rest, so the cheapest car is left over although it is affordable.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"justBelow", "cheap", "cheaper"}));
  EXPECT_TRUE(offers().backgroundHolder->ActiveSelf());
  EXPECT_EQ(offers()._availableCarNodes[0]->purchaseButtonText->text(), "4999");

  // A later show hides the slots it does not fill.
  SetBalance(100);  // "cheap" costs exactly that
  offers().Show();
  // At 100 the car priced 100 is not below the balance, which leaves those at 50 and 10; the third
  // slot has to disappear.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"cheaper", "cheapest"}));
  SetBalance(10);
  offers().Show();
  // The last car costs exactly the 10 that are left, so nothing is offered and the background goes
  // as well.
  EXPECT_TRUE(Offered().empty());
  EXPECT_FALSE(offers().backgroundHolder->ActiveSelf());
}

TEST_F(AvailableCarTest, APurchaseChargesOnceAndOnlyWhatTheBalanceHolds) {
  offers().Show();
  AvailableCarNode& first = *offers()._availableCarNodes[0];  // "justBelow", 4999
  AvailableCarNode& second = *offers()._availableCarNodes[1];  // "cheap", 100
  // 5000 - 4999 leaves 1 coin.
  EXPECT_TRUE(first.Purchase());
  EXPECT_EQ(CarTestRide::Coins(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("justBelow", 0), 1);
  EXPECT_FALSE(first.purchaseButton->IsInteractable());
  EXPECT_EQ(first.purchaseButtonText->text(), "Purchased");
  // With 1 coin left this car at 100 is out of reach, yet its slot stays until the next show.
  EXPECT_TRUE(second.gameObject()->ActiveSelf()) << "the other slots stay as they were";

  // Owned now: never charged again, whatever the balance.
  SetBalance(9000);
  // 9000 would pay for the car, so the refusal can come from ownership alone.
  EXPECT_FALSE(first.Purchase());
  EXPECT_EQ(CarTestRide::Coins(), 9000);
  // Too few coins: nothing happens.
  SetBalance(99);
  // One coin short of 100: no charge, no ownership, and the button stays usable for a later try.
  EXPECT_FALSE(second.Purchase());
  EXPECT_EQ(CarTestRide::Coins(), 99);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("cheap", 0), 0);
  EXPECT_TRUE(second.purchaseButton->IsInteractable());

  // A slot shown again offers its new car with a working button.
  SetBalance(5000);
  offers().Show();
  // The bought car has dropped out, so the rest move up a slot and the cheapest now fits into the
  // third.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"cheap", "cheaper", "cheapest"}));
  // The first slot was left disabled and labelled as purchased, so showing it again has to reset
  // both its button and its text.
  EXPECT_TRUE(first.purchaseButton->IsInteractable());
  EXPECT_EQ(first.purchaseButtonText->text(), "100");
}

}  // namespace
}  // namespace driving::testing
