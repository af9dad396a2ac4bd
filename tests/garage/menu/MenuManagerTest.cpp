// The menu's start-up: the dialog queue, the default view, the garage after a ride,
// the speed unit and the session statistics; the interior switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "devtools/debug/Buffer.h"
#include "content/audio/SoundGroups.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/popups/ReturnRewarded.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"
#include "framework/application/PauseManager.h"
#include "garage/camera/MenuCameraManager.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/menu/MenuManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "quests/dailyreward/DailyRewarded.h"
#include "tests/garage/menu/MenuTestScene.h"

namespace garage {
namespace {

using Names = std::vector<std::string>;

// A daily reward that stays open until the test closes it.
class OpenDailyReward : public quests::DailyRewarded {
 public:
  // Counts the calls, so a test can tell that the queue reached this dialog. Show does not call
  // the base, so nothing closes it on its own.
  int shown = 0;
  void Show() override { ++shown; }
};

TEST(MenuManagerTest, StartUpShowsTheDefaultViewAfterTheDialogs) {
  test::MenuTestScene menu;
  // The pause and the 30 frames per second are set to wrong values on purpose; start-up has to
  // undo both.
  framework::PauseManager::SetPause(true);
  engine::Application::SetTargetFrameRate(30);
  menu.Load();
  EXPECT_FALSE(framework::PauseManager::IsPaused());
  auto* source = menu.music->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying()) << "the menu music";
  // The music must play on while the audio listener is paused.
  EXPECT_TRUE(source->IgnoreListenerPause());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_TRUE(menu.Menu()->IsMainMenuShown());
  EXPECT_EQ(menu.Stack(), (Names{"MainView"}));
  EXPECT_TRUE(menu.systems.choices->AppStartupCheckComplete());
  EXPECT_NE(menu.systems.choices->CarConfig(), nullptr) << "car selection handed the ride its car";
  // The view is on the stack as soon as Load returns, but its state becomes Shown only after the
  // fade.
  menu.StepFor(0.6);
  EXPECT_EQ(menu.View("MainView")->state(), ToggleState::Shown);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(economy::PlayerAnalytics::TotalSessionCountKey, 0), 1);

  // A second visit in the same run counts no second session.
  menu.Load();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(economy::PlayerAnalytics::TotalSessionCountKey, 0), 1);
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

// The largest sample by absolute value; an empty or fully silent clip gives exactly 0.
float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.Data()) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(MenuManagerTest, TheMenuIsHeardAndSoAreItsButtons) {
  test::MenuTestScene menu;
  engine::Screen::SetSize(1920, 1080);
  // The tracks are set before Load, since the music starts during it.
  menu.music->music = content::SoundGroups::Get().Clips("MUSIC");
  // An assert, not an expect, because index 1 is read further down.
  ASSERT_GE(menu.music->music.size(), 2u);
  menu.Load();
  menu.StepFor(2.0);
  engine::AudioSource* source = menu.music->Source();
  ASSERT_NE(source, nullptr);
  // Index 1 and not 0: the manager moves on to the next track before it plays.
  EXPECT_EQ(source->Clip(), menu.music->music[1]) << "the music manager's next track";
  EXPECT_FLOAT_EQ(source->Volume(), 0.1f) << "never silent in the menu, even at a stored volume of 0";
  engine::AudioSettings::StartCapture();
  menu.StepFor(0.5);
  EXPECT_GT(Peak(*engine::AudioSettings::StopCapture()), 0.01f) << "the music is in the mix";

  // Without the music the menu is silent until a tap on one of its buttons.
  menu.music->StopMusic();
  engine::AudioSettings::StartCapture();
  menu.StepFor(0.3);
  // Exact equality is right here, as silence is made of zero samples. It also shows that the sound
  // captured next comes from the tap alone.
  EXPECT_EQ(Peak(*engine::AudioSettings::StopCapture()), 0.0f);
  engine::AudioSettings::StartCapture();
  // Goes through the event system like a finger on the screen, unlike a direct Click on the
  // button.
  ASSERT_TRUE(engine::EventSystem::current()->Tap("GarageButton"));
  menu.StepFor(0.3);
  EXPECT_GT(Peak(*engine::AudioSettings::StopCapture()), 0.01f) << "the click";
  EXPECT_EQ(menu.Stack(), (Names{"MainView", "GarageView"}));
}

TEST(MenuManagerTest, EachVisitRenewsTheFirstRaceReminderUntilThePlayerHasRaced) {
  test::MenuTestScene menu;
  using platform::LocalNotifications;
  menu.Load();
  // The reminder is scheduled some frames after the load, not during it.
  menu.engine.Step(3);
  auto scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].notification.title, "Your car is ready!");
  // The id is copied because the list is read anew after the second visit. A new id shows that the
  // reminder was replaced and not merely kept.
  const int first = scheduled[0].id;

  menu.Load();
  menu.engine.Step(3);
  scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 1u) << "the earlier reminder made way";
  EXPECT_NE(scheduled[0].id, first);

  // Home from the first ride: the car wrote its steering type.
  engine::PlayerPrefs::SetInt("steeringType", 1);
  menu.Load();
  menu.engine.Step(3);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

TEST(MenuManagerTest, SpeedUnitFromTheRegionOnlyWhenNoneWasChosen) {
  struct Case {
    bool metricRegion;
    int stored;  // -1: none
    int expected;
  };
  // Unit 0 goes with a metric region, 1 with the other. In the last two cases the stored unit
  // contradicts the region and must win.
  const Case cases[] = {{true, -1, 0}, {false, -1, 1}, {false, 0, 0}, {true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metricRegion << " " << c.stored);
    test::MenuTestScene menu;
    // Region and stored unit are both set before Load, because start-up is where the unit is
    // decided.
    engine::RegionInfo::SetIsMetric(c.metricRegion);
    if (c.stored >= 0) economy::SpeedMetric::SetSpeedUnit(c.stored);
    menu.Load();
    // True in the cases without a stored unit as well: the region's pick is saved as if it had
    // been chosen.
    EXPECT_TRUE(economy::SpeedMetric::IsMetricSelected());
    EXPECT_EQ(economy::SpeedMetric::GetSpeedUnit(), c.expected);
  }
}

TEST(MenuManagerTest, HomeFromARideOpensTheGarageAboveTheDefaultView) {
  test::MenuTestScene menu;
  // Set before Load, which reads the flag and clears it.
  devtools::Buffer::SetGarageImmediateInMenu(true);
  std::vector<std::pair<std::string, std::string>> changes;
  // The first view has no predecessor, so from is null there and is recorded as an empty name.
  ScreenViewManager::ViewChanged() += [&](ScreenView* from, ScreenView* to) {
    changes.emplace_back(from ? from->gameObject()->Name() : "", to->gameObject()->Name());
  };
  menu.Load();
  // The default view came first, the garage at the end of that frame.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "MainView"}, {"MainView", "GarageView"}}));
  EXPECT_EQ(menu.Stack(), (Names{"MainView", "GarageView"}));
  engine::Transform* holder = engine::GameObject::Find("CameraHolder")->transform();
  EXPECT_FALSE(devtools::Buffer::GarageImmediateInMenu()) << "read once and cleared";
  EXPECT_EQ(menu.View("GarageView")->state(), ToggleState::Shown) << "at once";
  EXPECT_EQ(menu.View("MainView")->state(), ToggleState::Hidden);
  const engine::Vector3 mainAnchor = engine::GameObject::Find("MainAnchor")->transform()->Position();
  const engine::Vector3 garageAnchor = engine::GameObject::Find("GarageAnchor")->transform()->Position();
  // Compares distances instead of asking for the exact anchor, since the camera may already have
  // begun to move.
  EXPECT_LT((holder->Position() - mainAnchor).Magnitude(), (holder->Position() - garageAnchor).Magnitude())
      << "the camera starts from the default view's anchor";
  menu.StepFor(2.0);
  // Entering at once applies to the view only; the camera still takes its time and is within 0.01
  // of the anchor after two seconds.
  EXPECT_LT((holder->Position() - garageAnchor).Magnitude(), 0.01f) << "and eases to the garage";

  menu.Views()->TransitionToPrevious();
  EXPECT_EQ(menu.Stack(), (Names{"MainView"}));
}

TEST(MenuManagerTest, HomeWhileTheDailyRewardIsOpen) {
  OpenDailyReward* daily = nullptr;
  // The function given to the scene swaps in the test's own dialog before the manager starts its
  // queue. It fills daily by reference, so daily must be declared before menu and is null until
  // the function has run.
  test::MenuTestScene menu([&daily] {
    engine::GameObject* go = engine::GameObject::Find("DailyRewarded");
    daily = go->AddComponent<OpenDailyReward>();
    engine::GameObject::Find("MenuSystems")->GetComponent<MenuManager>()->m_dailyRewarded = daily;
  });
  devtools::Buffer::SetGarageImmediateInMenu(true);
  menu.Load();
  EXPECT_EQ(daily->shown, 1);
  EXPECT_EQ(menu.Stack(), (Names{"GarageView"})) << "the dialog holds the queue; the garage goes onto the empty stack";
  EXPECT_FALSE(menu.Menu()->IsMainMenuShown());
  // The start-up check counts as complete only when the queue has ended, and the open dialog still
  // holds it.
  EXPECT_FALSE(menu.systems.choices->AppStartupCheckComplete());

  // Closing ends the queue within this call, so the default view is on the stack without a further
  // step.
  daily->Close();
  EXPECT_EQ(menu.Stack(), (Names{"GarageView", "MainView"})) << "the default view comes above it once the queue ends";
  EXPECT_TRUE(menu.Menu()->IsMainMenuShown());
}

TEST(MenuManagerTest, TheInteriorSwapWaitsForTheCameraAndOnlyTheLastOneRuns) {
  test::MenuTestScene menu;
  menu.Load();
  // A car on the garage holder.
  engine::GameObject* carObject = engine::GameObject::Create("PreviewCar");
  auto* car = carObject->AddComponent<PreviewCar>();
  car->m_carExteriourHolder = engine::GameObject::Create("Exterior", carObject->transform());
  car->m_carInteriourHolder = engine::GameObject::Create("Interior", carObject->transform());
  car->m_carInteriourHolder->SetActive(false);
  car->m_interiourCamHolder = engine::GameObject::Create("InteriorCam", carObject->transform())->transform();
  auto* carSelection = engine::GameObject::Find("CarSelection")->GetComponent<CarSelectionView>();
  // Filled in by hand to make this bare car the shown one, without loading a real model.
  carSelection->m_instantiatedCars = {car};
  carSelection->m_activeIndex = 0;
  // Any view serves here; the manager gives it the car's interior camera holder as its target.
  ScreenView* interior = test::MenuTestScene::View("TuningView");

  menu.Menu()->EnterCarInteriourView(interior);
  // Entering turns the inside on at once and leaves only the hiding of the outside to the delayed
  // swap.
  EXPECT_TRUE(car->m_carInteriourHolder->ActiveSelf());
  EXPECT_TRUE(car->m_carExteriourHolder->ActiveSelf()) << "the outside stays until the camera has moved";
  EXPECT_EQ(interior->target(), car->interiourCamHolder());
  EXPECT_EQ(menu.Views()->currentView(), interior);
  EXPECT_TRUE(menu.Menu()->m_cameraManager->IsOrbitalMovementAllowed());
  menu.StepFor(0.2);
  menu.Menu()->ExitCarInteriourView();  // within 0.35 s: the first swap is cancelled
  // 0.5 s after entering, the first swap would have hidden the outside had it not been cancelled.
  // The exit's own swap is 0.3 s old, short of 0.35 s, so the inside is still on.
  menu.StepFor(0.3);
  EXPECT_TRUE(car->m_carExteriourHolder->ActiveSelf());
  EXPECT_TRUE(car->m_carInteriourHolder->ActiveSelf());
  // 0.3 + 0.1 = 0.4 s since the exit, so its swap has now run and hidden the inside.
  menu.StepFor(0.1);
  EXPECT_FALSE(car->m_carInteriourHolder->ActiveSelf());
  EXPECT_FALSE(menu.Menu()->m_cameraManager->IsOrbitalMovementEnabled());

  // A pending swap dies with the menu scene.
  menu.Menu()->EnterCarInteriourView(interior);
  // Keeps the car alive through the load, so its state can still be read afterwards.
  engine::Object::DontDestroyOnLoad(carObject);
  menu.Load();
  // Longer than the 0.35 s of the swap: had it survived the load, the outside would be hidden now.
  menu.StepFor(0.5);
  EXPECT_TRUE(car->m_carExteriourHolder->ActiveSelf());
}

TEST(MenuManagerTest, WithoutAShownCarTheInteriorOperationsDoNothing) {
  test::MenuTestScene menu;
  menu.Load();
  menu.Menu()->EnterCarInteriourView();
  // Without a car the view passed in is not entered either, so the stack keeps only the main view.
  menu.Menu()->EnterCarInteriourView(test::MenuTestScene::View("TuningView"));
  menu.Menu()->ExitCarInteriourView();
  EXPECT_EQ(menu.Stack(), (Names{"MainView"}));
}

TEST(DialogSequenceTest, ShowsInOrderAndReportsTheEndOnce) {
  engine::test::TestEngine engine;
  // With closeAtOnce the dialog reports Closed from inside its own Show, so the queue has to cope
  // with moving on while it is still showing a dialog.
  struct Dialog : IDialog {
    std::vector<std::string>* log;
    std::string name;
    bool closeAtOnce;
    Dialog(std::vector<std::string>* l, std::string n, bool c) : log(l), name(std::move(n)), closeAtOnce(c) {}
    void Show() override {
      log->push_back(name);
      if (closeAtOnce) Close();
    }
    void Close() override { Closed.Invoke(); }
  };
  std::vector<std::string> log;
  // Declared outside the block below so that both dialogs outlive the queue.
  Dialog first(&log, "first", false), second(&log, "second", true);
  int completed = 0;
  {
    DialogSequence queue;
    queue.Enqueue(&first);
    // A null entry is passed over and does not stop the queue.
    queue.Enqueue(nullptr);
    queue.Enqueue(&second);
    queue.QueueCompleted += [&] { ++completed; };
    queue.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(queue.CurrentDialog(), &first);
    // One call runs the rest: the second dialog is shown, closes itself and ends the queue, so
    // completed is 1 on return.
    first.Close();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(completed, 1);
    queue.MoveNext();
    EXPECT_EQ(completed, 1) << "reported once";
  }
  // The dialog still raises Closed, but the destroyed queue must no longer be subscribed to it.
  first.Close();  // the queue is gone
  EXPECT_EQ(completed, 1);

  // A dialog destroyed while it waits is skipped.
  auto* waiting = engine::GameObject::Create("Daily")->AddComponent<quests::DailyRewarded>();
  DialogSequence queue;
  queue.Enqueue(waiting);
  queue.QueueCompleted += [&] { ++completed; };
  // Destroyed after being queued but before Start, so the queue has to notice that its entry is
  // gone instead of calling Show on it.
  engine::Object::DestroyImmediate(waiting->gameObject());
  queue.Start();
  // The same counter goes on from 1: a queue with nothing left to show still reports its end.
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace garage
