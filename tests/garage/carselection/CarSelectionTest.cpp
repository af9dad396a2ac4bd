// The garage carousel: what is offered for each car, moving, buying, ad unlocks,
// restoring the chosen car and loading.

#include <gtest/gtest.h>

#include "driving/hunting/CarHunterSE.h"
#include "economy/rent/RentHandler.h"
#include "economy/rent/RentManager.h"
#include "engine/core/Resources.h"
#include "garage/carselection/CarSelectionList.h"
#include "garage/carselection/CarSelectionListItem.h"
#include "tests/garage/carselection/CarSelectionFixture.h"

namespace garage {
namespace {

using engine::PlayerPrefs;

// Sets up ownership, rents and keys through the same stores the game reads. The helpers are static
// so that the lambdas without captures in the case table can call them.
class CarSelectionTest : public test::CarSelectionFixture {
 protected:
  CarSelectionList* strip = nullptr;
  // The default list (the free ride of the first-play list's first car used).
  CarSelectionHandler* DefaultGarage() {
    // Must come before the garage is built, as the list is picked while loading. With the ride
    // used, the order is alpha, bravo, charlie, delta, echo, and the indices 0 to 4 in the tests
    // rely on that.
    PlayerPrefs::SetInt("delta_freeRoll", 1);
    return Garage();
  }
  // A rent of the car running for the days (ended that many days ago when negative).
  static void Rent(const std::string& carId, int days) {
    const std::string key = economy::RentHandler::GetExpireDateKey(carId);
    const engine::DateTime expiry = engine::DateTime::UtcNow().AddDays(days);
    if (days > 0) {
      economy::RentManager::AddRentExpireDate(key, expiry);
    } else {
      // A past date is written directly, in the text form of the rent manager and under the same
      // key, without going through AddRentExpireDate. Rent("delta", -1) leaves a rent that ended
      // yesterday; 0 days takes this branch too.
      PlayerPrefs::SetString(key, economy::RentManager::FormatExpireDate(expiry));
    }
  }
  static void Keys(int count) {
    auto* progress = framework::GameContext::PlayerProgress();
    // 5 is the id of echo's hunt target in the assets, which asks for 3 keys: a count of 2 leaves
    // the car locked and 3 unlocks it.
    progress->CarHunterSE.GetParam(5).collectedKeysCount = count;
  }
};

// One garage serves all rows, so each row first puts back the stored state the one before may have
// changed, then applies its own.
TEST_F(CarSelectionTest, EachCarOffersTheButtonsOfItsKind) {
  struct Case {
    const char* what;
    const char* car;
    // A plain function pointer, so a row's lambda may not capture anything; it works through
    // static calls alone.
    void (*setUp)();
    const char* offer;  // S select, T tune, B buy, A watch an ad
    const char* price;  // the price text, or the ad count
  };
  const Case cases[] = {
      {"price 0", "alpha", [] {}, "ST", ""},
      {"coin car, not owned", "bravo", [] {}, "B", "1000"},
      {"coin car, owned", "bravo", [] { PlayerPrefs::SetInt("bravo", 1); }, "ST", ""},
      {"coin car, rented", "bravo", [] { Rent("bravo", 1); }, "ST", ""},
      {"ads car with fewer ads than its price", "charlie", [] { PlayerPrefs::SetInt("charlie", 2); }, "A", "2/3"},
      {"ads car with all its ads", "charlie", [] { PlayerPrefs::SetInt("charlie", 3); }, "ST", ""},
      {"free-ride car, free ride open", "delta", [] { PlayerPrefs::SetInt("delta_freeRoll", 0); }, "ST", ""},
      {"free-ride car, free ride used", "delta", [] {}, "B", "5000"},
      {"free-ride car, free ride used, rented", "delta", [] { Rent("delta", 1); }, "ST", ""},
      {"hunt car, keys missing", "echo", [] { Keys(2); }, "B", "8000"},
      {"hunt car, all keys", "echo", [] { Keys(3); }, "ST", ""},
  };
  DefaultGarage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The car's id is the key for both ownership and the count of watched ads, so deleting it
    // resets either kind. The free ride is then marked as used, and just the row that wants it
    // open undoes that.
    for (const char* id : {"bravo", "charlie", "delta", "delta_freeRoll"}) PlayerPrefs::DeleteKey(id);
    PlayerPrefs::SetInt("delta_freeRoll", 1);
    for (const char* id : {"bravo", "delta"}) economy::RentManager::RemoveRentExpireDate(economy::RentHandler::GetExpireDateKey(id));
    Keys(0);
    // Clears what an earlier row left. Otherwise the "1000" of a locked bravo could still stand
    // there when the owned bravo expects no text.
    view->m_buyPriceText->SetText("");
    view->m_rewardedCountText->SetText("");
    c.setUp();
    handler->MoveSelectionTo(c.car);
    // Moving to the car already shown raises nothing, and several rows in a row use the same car.
    // The explicit update is what makes the view read the state just set.
    handler->UpdateView();
    EXPECT_EQ(Offer(), c.offer);
    // Joining both texts also catches a price written for a car of ads, or an ad count written for
    // a coin car.
    const std::string text = view->m_buyPriceText->text() + view->m_rewardedCountText->text();
    EXPECT_EQ(text, c.price);
    // The hunt panel belongs to echo while keys are missing. With 2 of 3 keys it shows "2/3"
    // beside the coin price.
    const bool hunt = std::string(c.car) == "echo" && std::string(c.offer) == "B";
    EXPECT_EQ(view->m_hunterMenuInformPanel->gameObject()->ActiveSelf(), hunt);
    if (hunt) EXPECT_EQ(view->m_hunterMenuInformPanel->_textCount->text(), "2/3");
  }
}

TEST_F(CarSelectionTest, MovingWrapsRoundTheList) {
  DefaultGarage();
  ASSERT_EQ(handler->loadedCount(), 5);
  struct Case {
    int from, amount, to;
  };
  // With five cars, 0 - 12 = -12 becomes 3 after adding 15, and 0 + 7 becomes 2. The last row
  // makes a full turn, 2 - 5 = -3, and lands on the car it started from.
  const Case cases[] = {{0, -1, 4}, {0, -12, 3}, {0, 7, 2}, {4, 1, 0}, {2, -5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    handler->MoveSelectionTo(c.from);
    int raised = 0;
    // Attached after the move to the starting car, so the count covers MoveSelection alone.
    handler->m_shown += [&raised](PreviewCar*) { ++raised; };
    handler->MoveSelection(c.amount);
    EXPECT_EQ(handler->shownCarIndex(), c.to);
    EXPECT_EQ(raised, c.from == c.to ? 0 : 1) << "nothing for the car shown already";
    // The listener refers to this pass's counter, so it must be gone before the next pass begins.
    handler->m_shown.Clear();
  }
  // An absolute index wraps as well: -1 is the last car. An unknown id, by contrast, leaves the
  // selection where it was.
  handler->MoveSelectionTo(-1);
  EXPECT_EQ(Shown(), "echo");
  handler->MoveSelectionTo("bravo");
  EXPECT_EQ(handler->shownCarIndex(), 1);
  handler->MoveSelectionTo("nope");
  EXPECT_EQ(handler->shownCarIndex(), 1);
}

TEST_F(CarSelectionTest, BuyingTakesTheExactPriceThenSendsItsEventsInOrder) {
  DefaultGarage();
  handler->MoveSelectionTo("bravo");
  coins->AddCurrency(economy::CurrencyType::Coins, 999);
  // Adding the coins has logged a change of its own, which would hide whether the refused purchase
  // sent anything.
  log.clear();
  EXPECT_FALSE(handler->TryPurchaseCurrentCar()) << "one coin short";
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(PlayerPrefs::GetInt("bravo", 0), 0);

  coins->AddCurrency(economy::CurrencyType::Coins, 1);
  log.clear();
  ASSERT_TRUE(handler->TryPurchaseCurrentCar());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("bravo", 0), 1);
  // The coins leave first, then analytics is told, then the quest bus, whose last entry carries
  // the price paid. Comparing the whole log also rules out extra or doubled events.
  EXPECT_EQ(log, (std::vector<std::string>{"coins:1000>0", "analytics:OpenCar:purchase", "analytics:LessMoney",
                                           "bus:BuyCar", "bus:CurrencyTyped:1000"}));
  EXPECT_EQ(Offer(), "ST");

  // Never bought again: an owned car, a car of ads, a hunt car unlocked by its keys.
  coins->AddCurrency(economy::CurrencyType::Coins, 100000);
  log.clear();
  EXPECT_FALSE(handler->TryPurchaseCurrentCar());
  handler->MoveSelectionTo("charlie");
  EXPECT_FALSE(handler->TryPurchaseCurrentCar());
  Keys(3);
  handler->MoveSelectionTo("echo");
  EXPECT_FALSE(handler->TryPurchaseCurrentCar());
  // Choosing writes the car to the session for the ride and its id to the "SelectedCar"
  // preference; the coins stay at 100000.
  EXPECT_TRUE(handler->TrySelectCurrentCar()) << "chosen without paying";
  EXPECT_EQ(Coins(), 100000);
  EXPECT_EQ(SessionCar(), "echo");
  EXPECT_EQ(PlayerPrefs::GetString("SelectedCar", ""), "echo");
}

TEST_F(CarSelectionTest, WatchedAdsCountTowardsTheCarShownWhenTheAdCloses) {
  DefaultGarage();
  economy::AdManager* ads = ReadyAds();
  handler->MoveSelectionTo("charlie");
  // For a car of ads the stored number counts watched ads. Charlie needs 3, so it starts two
  // short, and the view has to be updated by hand because the car is already shown.
  PlayerPrefs::SetInt("charlie", 1);
  handler->UpdateView();

  handler->TryShowRewarded();
  FinishShow();
  EXPECT_EQ(PlayerPrefs::GetInt("charlie", 0), 2);
  EXPECT_EQ(view->m_rewardedCountText->text(), "2/3");
  EXPECT_EQ(Offer(), "A");
  EXPECT_TRUE(timer->gameObject()->ActiveSelf()) << "the next ad waits for the countdown";
  // The finished ad has started the countdown, so this call shows nothing. The next part ends the
  // countdown by hand.
  handler->TryShowRewarded();
  EXPECT_FALSE(ads->IsRewardedPlaying()) << "not before the countdown ends";

  // The choose button's path shows an ad that counts too, reward reported after the close.
  ads->rewardedAdTime = engine::DateTime::MinValue;
  platform::AdMediation::ScriptNextShow({platform::ShowOutcome::ClosedThenCompleted, 0.5});
  log.clear();
  // Returns false because the car is still locked at this point; the ad it starts raises the count
  // from 2 to 3, which meets the price and turns the offer into "ST".
  EXPECT_FALSE(handler->TrySelectCurrentCar());
  FinishShow();
  EXPECT_EQ(PlayerPrefs::GetInt("charlie", 0), 3);
  EXPECT_EQ(Offer(), "ST");
  // Looks for the entry anywhere, as the log may hold other entries around it.
  EXPECT_NE(std::find(log.begin(), log.end(), "analytics:OpenCar:showAD"), log.end());

  // An ad closed before its end credits nothing.
  PlayerPrefs::SetInt("charlie", 0);
  ads->rewardedAdTime = engine::DateTime::MinValue;
  platform::AdMediation::ScriptNextShow({platform::ShowOutcome::ClosedEarly, 0.2});
  handler->TryShowRewarded();
  FinishShow();
  EXPECT_EQ(PlayerPrefs::GetInt("charlie", 0), 0);
}

TEST_F(CarSelectionTest, AnAdCreditsTheCarShownAtItsCloseWhicheverOrderTheServiceReports) {
  // Another car of ads, so that the credit can go to either.
  framework::test::UseAssets(t.DataPath() / "assets",
                             {{"Cars/foxtrot", test::CarAsset("foxtrot", R"(,"m_price":2,"m_isRewarded":true)")},
                              {"CarLists/Default", R"({"m_carIds":["alpha","charlie","foxtrot"]})"},
                              {"Catalogue", R"({"m_carList":"CarLists/Default","m_maps":[]})"}});
  // Foxtrot is new, so its preview has to be registered and the catalogue read again, both before
  // the garage loads its list.
  PreviewCarTemplates::Register();
  catalogue->LoadCatalogue("Catalogue");
  handler = DefaultGarage();
  economy::AdManager* ads = ReadyAds();
  // S stands for the reward and C for the close. "SC" rewards while the ad is still open, "CS"
  // only after it has closed.
  for (const char* order : {"SC", "CS"}) {
    SCOPED_TRACE(order);
    PlayerPrefs::SetInt("charlie", 0);
    PlayerPrefs::SetInt("foxtrot", 0);
    handler->MoveSelectionTo("charlie");
    platform::AdMediation::SetRewardedFill(true);
    ads->rewardedAdTime = engine::DateTime::MinValue;
    // The service's events as it may send them, straight from the ad manager.
    platform::AdMediation::ScriptNextShow({platform::ShowOutcome::NoCallback, 30.0});
    // The scripted show reports nothing by itself, so the two events raised in the loop below are
    // the ones that decide the credit.
    handler->TryShowRewarded();
    handler->MoveSelectionTo("foxtrot");  // the player looks at another car meanwhile
    for (const char* e = order; *e; ++e) {
      if (*e == 'S') ads->rewardedSucceded.Invoke();
      if (*e == 'C') ads->rewardedClosed.Invoke();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("foxtrot", 0), 1) << "the car shown at the close";
    EXPECT_EQ(PlayerPrefs::GetInt("charlie", 0), 0);
    // Lets this show end before the next order starts; otherwise the second show would meet one
    // still running.
    FinishShow();
    ads->rewardedSucceded.Invoke();  // a stray reward of the finished show
    EXPECT_EQ(PlayerPrefs::GetInt("foxtrot", 0), 1) << "credited once";
  }
}

// The blocks share one store and build on each other: the free ride stays used from the first
// block on, so the later garages load the default list too. Each block destroys its screen before
// the next makes a new one.
TEST_F(CarSelectionTest, TheChosenCarIsRestoredAndRidden) {
  {
    SCOPED_TRACE("nothing stored: the first car shows, nothing is stored");
    DefaultGarage();
    EXPECT_EQ(Shown(), "alpha");
    EXPECT_FALSE(PlayerPrefs::HasKey("SelectedCar"));
    EXPECT_EQ(SessionCar(), "alpha") << "the ride never goes without a car";
    engine::Object::DestroyImmediate(handler->gameObject());
  }
  {
    SCOPED_TRACE("a legacy index of an owned car");
    // Two keys differ in their first letter alone: "selectedCar" holds an old index, "SelectedCar"
    // the id. Index 1 is bravo, which is owned, so its id is stored and the old key removed.
    PlayerPrefs::SetInt("selectedCar", 1);
    PlayerPrefs::SetInt("bravo", 1);
    Garage();
    EXPECT_EQ(Shown(), "bravo");
    EXPECT_EQ(PlayerPrefs::GetString("SelectedCar", ""), "bravo");
    EXPECT_FALSE(PlayerPrefs::HasKey("selectedCar"));
    EXPECT_EQ(SessionCar(), "bravo");
    engine::Object::DestroyImmediate(handler->gameObject());
  }
  {
    SCOPED_TRACE("a legacy index out of range");
    // Only five cars exist, so 9 falls back to the first one, and alpha replaces the bravo stored
    // by the block before.
    PlayerPrefs::SetInt("selectedCar", 9);
    Garage();
    EXPECT_EQ(PlayerPrefs::GetString("SelectedCar", ""), "alpha");
    engine::Object::DestroyImmediate(handler->gameObject());
  }
  {
    SCOPED_TRACE("a stored car whose rent has run out");
    // The free ride is used and the rent is over, so delta cannot be ridden. Garage and session
    // fall back to alpha without overwriting the stored choice.
    PlayerPrefs::SetString("SelectedCar", "delta");
    Rent("delta", -1);
    Garage();
    EXPECT_EQ(Shown(), "alpha");
    EXPECT_EQ(PlayerPrefs::GetString("SelectedCar", ""), "delta") << "the stored id stays";
    EXPECT_EQ(SessionCar(), "alpha");
  }
}

TEST_F(CarSelectionTest, LoadingAlwaysFinishesAndLeavesOutACarWithoutPreview) {
  // Removed before the garage exists, so the loading meets a listed car that has no template.
  engine::Resources::UnregisterTemplate(PreviewCarTemplates::Key("bravo"));
  int raised = 0;
  // Taken before the loading has finished, so the listener is in place when the event is raised.
  CarSelectionHandler* garage = Garage(false);
  garage->initialized += [&raised] { ++raised; };
  EXPECT_FALSE(garage->isInitialized());
  ASSERT_TRUE(t.StepUntil([garage] { return garage->isInitialized(); }, 30));
  // Further frames would bring out a second raise, should the loading run twice.
  t.Step(5);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(garage->loadedCount(), 4);
  // The car left out leaves no gap: the remaining four close up and every index gives a car.
  for (int i = 0; i < garage->loadedCount(); ++i) EXPECT_NE(garage->GetCar(i), nullptr);
  EXPECT_TRUE(t.HasLog("the car 'bravo' has no preview; it is left out", engine::LogType::Error));
  EXPECT_EQ(Shown(), "delta") << "the first-play list while its first car's free ride is open";
  EXPECT_EQ(catalogue->availableCarResources().front()->stringId(), "delta");
}

TEST_F(CarSelectionTest, TheCarOnTheHolderIsMadeOnceAndShownAgainEachTime) {
  DefaultGarage();
  std::vector<PreviewCar*> shown;
  // Attached after loading, so alpha's first showing is not in the list. The four entries are
  // bravo, bravo again from UpdateView, alpha, and bravo.
  view->m_shown += [&shown](PreviewCar* car) { shown.push_back(car); };
  handler->MoveSelectionTo("bravo");
  handler->UpdateView();
  handler->MoveSelectionTo("alpha");
  handler->MoveSelectionTo("bravo");
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], shown[1]) << "the same instance, raised each time";
  EXPECT_EQ(shown[0], shown[3]);
  // Alpha was made during loading and bravo on the first move; later moves show and hide these two
  // and make no more.
  EXPECT_EQ(view->m_instantiatedCars.size(), 2u);
  EXPECT_FALSE(shown[2]->gameObject()->ActiveSelf()) << "alpha waits hidden";
  EXPECT_EQ(shown[0]->gameObject()->Name(), "bravo");
  EXPECT_TRUE(shown[0]->carExteriourHolder()->ActiveSelf());
  EXPECT_FALSE(shown[0]->carInteriourHolder()->ActiveSelf());
}

TEST_F(CarSelectionTest, DotsClampTheirIndexAndColourTheCarsThePlayerHas) {
  DefaultGarage();
  ASSERT_EQ(dots->Indicators().size(), 5u);
  struct Case {
    int set, index;
  };
  // The index may equal the count: 5 is one past the last dot and allowed, 9 is cut to 5, and -3
  // is raised to 0.
  for (const Case& c : {Case{-3, 0}, Case{2, 2}, Case{5, 5}, Case{9, 5}}) {
    dots->SetIndex(c.set);
    EXPECT_EQ(dots->CurrentIndex(), c.index) << c.set;
  }
  // From 5 this goes back to 4, the last dot, which takes the selected colour and one and a half
  // times the size.
  dots->Previous();
  EXPECT_EQ(dots->CurrentIndex(), 4);
  EXPECT_EQ(dots->Indicators()[4]->color(), dots->selected);
  EXPECT_EQ(dots->Indicators()[4]->transform()->LocalScale(), engine::Vector3::One() * 1.5f);
  EXPECT_EQ(dots->Indicators()[0]->color(), dots->purchased) << "alpha is free";
  EXPECT_EQ(dots->Indicators()[1]->color(), dots->deselected);
  // Past the end no dot is selected, so the dot highlighted before must have given up its colour.
  dots->SetIndex(5);
  for (const auto& dot : dots->Indicators()) EXPECT_NE(dot->color(), dots->selected) << "no dot at the count";
}

TEST_F(CarSelectionTest, ALoadStoppedWithItsOwnerWritesNothingLater) {
  PlayerPrefs::SetInt("delta_freeRoll", 1);
  Garage(false);
  // A single frame puts the destruction in the middle of the loading, since the cars come after
  // three frames. The ten frames that follow would be enough for a loading left running to finish
  // and write its car.
  t.Step();
  engine::Object::Destroy(handler->gameObject());
  t.Step(10);
  EXPECT_EQ(SessionCar(), "") << "no car handed to the ride by a loading that was stopped";
  EXPECT_FALSE(PlayerPrefs::HasKey("SelectedCar"));
  // Nor may the stopped loading touch destroyed objects and leave an error or an exception in the
  // log.
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

TEST_F(CarSelectionTest, TheStripStepsRoundItsEndsAndFollowsTheCarousel) {
  engine::GameObject* go = engine::RectTransform::Create("CarList")->gameObject();
  engine::Transform* content = engine::RectTransform::Create("Content", go->transform());
  // Made before any item, yet expected last among the children below, so the list has to keep it
  // behind the items it adds.
  engine::Transform* stub = engine::RectTransform::Create("STUB_last", content);
  {
    engine::AwakeBatch batch;
    auto* list = go->AddComponent<CarSelectionList>();
    list->_parent = content;
    list->_STUB_last = stub;
    // Stands in for the item prefab. The button is added along with the item because the test
    // clicks it later.
    list->_srcCarSelectionListItem = [](engine::Transform* parent) {
      engine::GameObject* item = engine::RectTransform::Create("Item", parent)->gameObject();
      item->AddComponent<engine::Button>();
      return item->AddComponent<CarSelectionListItem>();
    };
    strip = list;
  }
  DefaultGarage();
  CarSelectionList* list = strip;
  list->_carSelectionHandler = handler;
  list->Init(catalogue->availableCarResources(), handler->GetShownCar());
  // Without this link the strip would follow its own buttons but miss moves made on the carousel,
  // such as the last one in this test.
  handler->m_shown += [list](PreviewCar* car) { list->FollowShownCar(car); };
  t.Step(2);
  std::vector<std::string> names;
  for (engine::Transform* child : content->Children()) names.push_back(child->gameObject()->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo", "STUB_last"}));
  // One character for each item, so a comparison also shows that exactly one is selected.
  auto selected = [list] {
    std::string s;
    for (const auto& item : list->Items()) s += item->Selected() ? "x" : ".";
    return s;
  };
  EXPECT_EQ(selected(), "x....") << "the shown car, at the start";

  list->Previous();
  EXPECT_EQ(Shown(), "echo") << "from the first to the last";
  EXPECT_EQ(selected(), "....x");
  list->Next();
  EXPECT_EQ(Shown(), "alpha") << "and round again";
  // Item 2 is charlie: the click goes to the handler, and the selection comes back to the strip
  // through the link above.
  list->Items()[2]->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Shown(), "charlie") << "a press shows its car";
  EXPECT_EQ(selected(), "..x..");
  handler->MoveSelection(1);
  EXPECT_EQ(selected(), "...x.") << "the strip follows the carousel's own buttons";
}

}  // namespace
}  // namespace garage
