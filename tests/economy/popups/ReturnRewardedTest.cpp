// The return reward in the menu's start-up queue: when it offers the last ride, its
// slide-in, what it pays and when the stored result goes.

#include <gtest/gtest.h>

#include <string>

#include "driving/maps/MapRecordsLoader.h"
#include "economy/ads/RewardedButton.h"
#include "economy/popups/LastResult.h"
#include "economy/popups/ReturnRewarded.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/application/PauseManager.h"
#include "tests/garage/menu/MenuTestScene.h"

namespace economy {
namespace {

// The switch that lets the dialog make its offer; with an empty object in its place a good result
// is not offered.
constexpr const char* kOn = R"({"LAST_RACE_REWARD_ANDROID":true})";

// Loads the whole menu and keeps its return reward dialog at hand. The dialog belongs to the
// loaded scene, so a test that loads the menu again has to fetch the pointer anew.
class ReturnRewardedTest : public ::testing::Test {
 protected:
  void StartMenu(const char* remote = kOn) {
    // The records loader and the remote values have to be there before Load, because the start-up
    // queue decides about the dialog while the menu loads. The closing ASSERT leaves only this
    // method, not the test that called it.
    engine::GameObject::Find("Systems")->AddComponent<driving::MapRecordsLoader>();
    menu.UseRemoteConfig(remote);
    menu.Load();
    dialog = menu.Menu()->m_returnRewarded.Get();
    ASSERT_NE(dialog, nullptr);
  }
  // Both conditions count: an enabled canvas on an inactive object would not be seen.
  bool Showing() const { return dialog->mainCanvas->Enabled() && dialog->mainCanvas->gameObject()->ActiveSelf(); }
  // The tests compare balances before and after, so the coins a player starts with do not matter.
  int Coins() {
    int coins = 0;
    framework::GameContext::CurrencyManager()->GetCurrency(CurrencyType::Coins, coins);
    return coins;
  }

  garage::test::MenuTestScene menu;
  ReturnRewarded* dialog = nullptr;
};

TEST_F(ReturnRewardedTest, TheNextStartOffersTheLastRideBesideTheMapsRecords) {
  // The record's three values all differ from the ride's, so a label filled from the wrong source
  // shows up, such as 9000 in place of 1200.
  engine::PlayerPrefs::SetString("Lakeside_Records", R"({"id":"Lakeside","maxScore":9000,"maxDrift":4100,"maxSpeed":251})");
  ReturnRewarded::SaveLastResult(1200, 180, 340, "Lakeside");
  ReturnRewarded::SaveLastResult(0, 90, 10, "Lakeside");  // a ride that earned nothing keeps the older one
  StartMenu();
  ASSERT_TRUE(Showing());
  EXPECT_FALSE(menu.Menu()->IsMainMenuShown()) << "the queue waits for the dialog";
  EXPECT_EQ(dialog->coinsLable->text(), "1200");
  EXPECT_EQ(dialog->maxSpeedLable->text(), "180");
  EXPECT_EQ(dialog->maxDriftLable->text(), "340");
  EXPECT_EQ(dialog->recordCoinsLable->text(), "9000");
  EXPECT_EQ(dialog->recordMaxSpeedLable->text(), "251");
  EXPECT_EQ(dialog->recordMaxDriftLable->text(), "4100");

  // The panel slides down first; the boxes wait until it has nearly arrived.
  menu.engine.Step();
  // One step sets the panel moving, with y between 10 and 720, but leaves the boxes at their
  // starts, 300 to either side.
  const float panelY = dialog->mainPanel->AnchoredPosition().y;
  EXPECT_LT(panelY, 720.0f);
  EXPECT_GT(panelY, 10.0f);
  EXPECT_EQ(dialog->rightScoreTransform->AnchoredPosition(), engine::Vector2(300.0f, 0.0f));
  EXPECT_EQ(dialog->leftScoreTransform->AnchoredPosition(), engine::Vector2(-300.0f, 0.0f));
  // On real time: a pause does not hold it.
  framework::PauseManager::SetPause(true);
  menu.StepFor(3.0);
  // A squared length below 1 means less than one unit from the resting place, so the slide need
  // not end on exactly zero.
  EXPECT_LT(dialog->mainPanel->AnchoredPosition().SqrMagnitude(), 1.0f);
  EXPECT_LT(dialog->rightScoreTransform->AnchoredPosition().SqrMagnitude(), 1.0f);
  EXPECT_LT(dialog->leftScoreTransform->AnchoredPosition().SqrMagnitude(), 1.0f);
  framework::PauseManager::SetPause(false);

  // A watched ad pays twice the ride's coins once; the result is gone.
  const int before = Coins();
  // Raises the button's success event directly, without an ad: 2 x 1200 = 2400 coins.
  dialog->rewardedButton->rewardedSucceeded.Invoke();
  EXPECT_EQ(Coins(), before + 2400);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(menu.Menu()->IsMainMenuShown());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReturnRewarded::LastRaceResult));
  // Calls the handler past the closed dialog. The first success has used up the ride, so the
  // balance does not rise to before + 4800.
  dialog->OnRewardedComplete();
  EXPECT_EQ(Coins(), before + 2400) << "a second success pays nothing";
}

TEST_F(ReturnRewardedTest, WhenTheDialogClosesAtOnceAndWhatBecomesOfTheResult) {
  // In all four rows the queue goes straight on to the main menu and the key is gone afterwards.
  // With the switch off this holds even for a good result: it is dropped, not saved for a later
  // start.
  struct Case {
    const char* name;
    const char* remote;
    const char* stored;  // null: none
    bool kept;
  } cases[] = {
      {"switch off", R"({})", R"({"score":500,"maxSpeed":1,"maxDrift":1,"sceneName":"Lakeside"})", false},
      {"no result", kOn, nullptr, false},
      {"not JSON", kOn, "{score", false},
      {"score too large to double", kOn, R"({"score":1073741824,"maxSpeed":1,"maxDrift":1,"sceneName":"x"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    garage::test::MenuTestScene scene;
    engine::GameObject::Find("Systems")->AddComponent<driving::MapRecordsLoader>();
    if (c.stored) engine::PlayerPrefs::SetString(ReturnRewarded::LastRaceResult, c.stored);
    scene.UseRemoteConfig(c.remote);
    scene.Load();
    ReturnRewarded* shown = scene.Menu()->m_returnRewarded.Get();
    EXPECT_FALSE(shown->mainCanvas->Enabled());
    EXPECT_TRUE(scene.Menu()->IsMainMenuShown());
    EXPECT_EQ(engine::PlayerPrefs::HasKey(ReturnRewarded::LastRaceResult), c.kept);
  }
}

TEST_F(ReturnRewardedTest, BackFromARideInTheSameRunTheOfferWaitsForTheNextStart) {
  // This first start completes the start-up check even with nothing to offer, which makes the
  // second Load a return to the menu and not a new start.
  StartMenu();
  EXPECT_TRUE(menu.Menu()->IsMainMenuShown()) << "nothing stored yet";
  ReturnRewarded::SaveLastResult(800, 150, 90, "Lakeside");
  menu.Load();
  dialog = menu.Menu()->m_returnRewarded.Get();
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(menu.Menu()->IsMainMenuShown());
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(ReturnRewarded::LastRaceResult)) << "kept for the next start";

  // Declining closes it without pay and drops the result.
  menu.systems.choices->SetAppStartupCheckComplete(false);
  const int before = Coins();
  dialog->Show();
  ASSERT_TRUE(Showing());
  int closed = 0;
  dialog->Closed += [&closed] { ++closed; };
  menu.engine.Step();
  // Reaches the button by its path in the hierarchy, so renaming an object on that path makes Find
  // fail here. The click raises Closed once, pays nothing and still deletes the result.
  dialog->transform()->Find("Canvas/MainPanel/CloseButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReturnRewarded::LastRaceResult));

  // The ride's own doubling drops it too.
  ReturnRewarded::SaveLastResult(800, 150, 90, "Lakeside");
  // Deletes the stored result without the dialog taking part.
  ReturnRewarded::ClearLastResult();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReturnRewarded::LastRaceResult));
}

}  // namespace
}  // namespace economy
