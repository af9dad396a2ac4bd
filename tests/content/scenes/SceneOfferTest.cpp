// Scene offers: asked from the highest priority, a throwing one skipped, a redirect
// ends the round; the sleepless offer; a work item needed by one scene; the interval
// and reachability of offers with their own scene.

#include <gtest/gtest.h>

#include <stdexcept>

#include "content/scenes/wyn/LoadableObject.h"
#include "content/scenes/wyn/SceneOfferBase.h"
#include "engine/core/Application.h"
#include "engine/device/Screen.h"
#include "framework/application/PauseManager.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content::wyn {
namespace {

// Asks scene offers directly and through transitions, and checks who was asked, what was answered
// and how the loader went on. Probe gives a fixed reply and writes its priority to a list owned by
// the test, so the order of asking can be compared. Needed is a work item that also acts as an
// offer, and Interstitial relies on the rules of SceneOfferBase. The reply decides the path: a
// skip passes on to the next offer, an ad holds the switch, a redirect suspends the target.
struct Probe : ISceneOffer {
  Probe(int priority, OfferReply reply, std::vector<std::string>& asked, bool throws = false)
      : p(priority), reply(reply), asked(asked), throws(throws) {}
  bool IsEmpty() override { return false; }
  bool IsValid() override { return valid; }
  int priority() const override { return p; }
  OfferReply TryShow(const std::string&, const std::string&) override {
    // Written down before the throw, so a broken offer still shows in the list.
    asked.push_back(std::to_string(p));
    if (throws) throw std::runtime_error("offer broke");
    return reply;
  }
  std::vector<std::string> ScenesList() override { return {}; }
  std::string OfferScene() override { return {}; }
  int p;
  OfferReply reply;
  // A reference, so the list has to outlive each call of TryShow.
  std::vector<std::string>& asked;
  bool throws;
  bool valid = true;
};

TEST(SceneOfferTest, OffersAreAskedFromTheHighestPriorityAndAThrowingOneIsSkipped) {
  struct Case {
    const char* name;
    OfferReply second;  // the reply of the offer of priority 50
    std::vector<std::string> asked;
    OfferReply result;
  };
  // The offer of 90 throws and 50 is asked next; when 50 answers anything but Skipped, 40 is not
  // asked. The offer of 95 appears in no row because it is no longer valid.
  for (const Case& c : {Case{"all skip", OfferReply::Skipped, {"90", "50", "40"}, OfferReply::Skipped},
                        Case{"redirect", OfferReply::ShownNoAds, {"90", "50"}, OfferReply::ShownNoAds},
                        Case{"ad", OfferReply::ShowWithAds, {"90", "50"}, OfferReply::ShowWithAds}}) {
    SCOPED_TRACE(c.name);
    test::SceneFlow flow;
    std::vector<std::string> asked;
    auto low = std::make_shared<Probe>(40, OfferReply::Skipped, asked);
    auto mid = std::make_shared<Probe>(50, c.second, asked);
    auto high = std::make_shared<Probe>(90, OfferReply::ShownNoAds, asked, true);
    auto gone = std::make_shared<Probe>(95, OfferReply::ShownNoAds, asked);
    gone->valid = false;
    // Added out of order, so the order of asking has to come from the priorities.
    for (auto offer : {mid, low, gone, high}) SceneLoaderBase::AddOffer(offer);
    // Called before any frame has run, so the start-up jump has not asked the offers as well.
    EXPECT_EQ(SceneLoaderBase::CheckAllOffers("InitScene", "First"), c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_TRUE(flow.t.HasLog("offer broke"));
    // More than one Probe is still listed here, and the search answers the one with the lowest
    // priority.
    EXPECT_EQ(SceneLoaderBase::FindOffer<Probe>(), low) << "the invalid one left; the throwing one stays";
    // Only the redirect stores the target as suspended; after a skip or an ad the name stays
    // empty.
    EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), c.result == OfferReply::ShownNoAds ? "First" : "");
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
    SceneLoaderBase::RemoveOffers<Probe>();
    EXPECT_EQ(SceneLoaderBase::FindOffer<Probe>(), nullptr);
  }
}

TEST(SceneOfferTest, AnOfferShowingAnAdHoldsTheTransitionUntilTheAdCloses) {
  test::SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  std::vector<std::string> asked;
  auto ad = std::make_shared<Probe>(60, OfferReply::ShowWithAds, asked);
  SceneLoaderBase::AddOffer(ad);
  SceneLoaderBase::SwitchToScene("Second", 0.0f);
  flow.t.Step(30);
  // Asked once in 30 frames: the transition waits for the ad and does not repeat the round.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(flow.Active(), "First");
  // The ad is reported as open and later as closed. Opening it does not free the switch, as the 5
  // frames show; the closing does.
  framework::PauseManager::NotifyFullscreenAdVisibility(true);
  flow.t.Step(5);
  EXPECT_EQ(flow.Active(), "First") << "still showing";
  framework::PauseManager::NotifyFullscreenAdVisibility(false);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "Second");
  EXPECT_TRUE(flow.t.HasLog("Continue transition after all offers done"));
}

TEST(SceneOfferTest, BuildingTheListKeepsTheScreenAwakeAndTransitionsRecordThePreviousScene) {
  test::SceneFlow flow;
  // A finite timeout is set first, so that NeverSleep below shows the effect of the call to
  // Offers.
  engine::Screen::SetSleepTimeout(30);
  EXPECT_TRUE(SceneLoaderBase::Offers().empty()) << "the sleepless offer does its job and stays out";
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::NeverSleep);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_TRUE(flow.t.HasLog("Check Scene Offers skipped, offers not found"));
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
}

class Needed : public LoadableObject {
 public:
  using LoadableObject::LoadableObject;
  float progress() const override { return 0.0f; }
  int runs = 0;

 protected:
  engine::Routine GetInstruction() override {
    ++runs;
    co_await engine::NextFrame{};
  }
};

TEST(SceneOfferTest, AnItemNeededByOneSceneJoinsOnlyTheTransitionToIt) {
  test::SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  auto item = std::make_shared<Needed>("for second");
  // Registers the item itself as an offer; nothing queues it for the next scene by hand.
  item->SetNecessaryFor({"Second"});
  EXPECT_EQ(SceneLoaderBase::FindOffer<Needed>(), item);
  // InitScene is not in the item's set, so this switch must finish without starting it and leave
  // it available for Second.
  SceneLoaderBase::SwitchToScene("InitScene", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(item->runs, 0);
  SceneLoaderBase::SwitchToScene("Second", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(item->runs, 1);
  EXPECT_TRUE(item->isDone());
  // An offer that is no longer valid is dropped when a transition goes through the offers, hence
  // one more switch before the search.
  SceneLoaderBase::SwitchToScene("First", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(SceneLoaderBase::FindOffer<Needed>(), nullptr) << "done, it is no longer valid";
}

// An offer with a scene of its own.
class Interstitial : public SceneOfferBase {
 public:
  int priority() const override { return 10; }
  std::string OfferScene() override { return "Second"; }

 protected:
  std::set<std::string> Scenes() override { return {"First"}; }
};

TEST(SceneOfferTest, AnOfferSceneShowsOncePerIntervalAndOnlyWithTheNetwork) {
  test::SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  Interstitial offer;
  EXPECT_FALSE(offer.IsEmpty());
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // The first argument is the scene being left, the second the target. The way from First to
  // InitScene is allowed, so the missing network alone explains this skip.
  EXPECT_EQ(offer.TryShow("First", "InitScene"), OfferReply::Skipped);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(offer.TryShow("First", "First"), OfferReply::Skipped) << "not on the same scene";
  EXPECT_EQ(offer.TryShow("First", "Second"), OfferReply::Skipped) << "never to its own scene";
  EXPECT_TRUE(flow.t.HasLog("You can't call transition to Second!", engine::LogType::Error));
  // The same arguments as in the first call, now with the network. The skipped tries in between
  // did not use up the offer.
  EXPECT_EQ(offer.TryShow("First", "InitScene"), OfferReply::ShownNoAds);
  EXPECT_TRUE(offer.IsDelayShowPassed("First"));
}

}  // namespace
}  // namespace content::wyn
