// The game's scene loader and its loading screen: the progress of a switch through
// "Empty", the queue's combined progress, the hint cycle, the bar's easing, and what
// happens when a switch cannot be made.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/scenes/LoadingScreen.h"
#include "content/scenes/LoadingScreenLayout.h"
#include "content/scenes/SceneLoader.h"
#include "content/scenes/TransitionHandler.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content {
namespace {

// Runs the game's scene switch against a loading screen built in code and records the progress
// values and the active scenes. GameLoader settles in Start before it builds the screen and
// subscribes, so the records hold what the test itself causes. A switch shows the screen, moves to
// Empty, unloads the old scene, waits and loads the target. The queue tests call the screen
// directly with Step objects, whose tasks they finish by hand between frames.
struct GameLoader {
  engine::test::TestEngine t;
  LoadingScreen* screen;
  std::vector<float> progress;
  std::vector<std::string> actives;
  engine::Action<float> recorder{[this](float p) { progress.push_back(p); }};

  explicit GameLoader(std::vector<std::string> scenes = {"Start", "Menu", "Target"})
      : t(test::SceneFlowOptions(std::move(scenes))) {
    engine::SceneManager::LoadScene("Start");
    t.Step();
    screen = LoadingScreenLayout::Build(nullptr);
    // A switch unloads the scene in which the screen was built; without this the screen would go
    // with it.
    engine::Object::DontDestroyOnLoad(screen->gameObject());
    TransitionHandler::progressChanged() += recorder;
    engine::SceneManager::activeSceneChanged += engine::Action<engine::Scene, engine::Scene>(
        [this](engine::Scene, engine::Scene now) { actives.push_back(now.Name()); });
  }
  std::string Active() const { return engine::SceneManager::GetActiveScene().Name(); }
};

// A step whose progress a test moves; it ends (or fails) when told.
struct Step : ILoadingOperation {
  std::string Description() const override { return "step"; }
  float Progress() const override { return value; }
  engine::Task Load() override {
    // Makes a fresh task and keeps a handle to it. A test may set the result only after the screen
    // has called Load, and completing the kept handle completes the returned task.
    task = engine::Task::Pending();
    return task;
  }
  float value = 0.0f;
  engine::Task task;
};

TEST(SceneLoaderTest, ASwitchGoesThroughEmptyWithTheProgressOfEachStep) {
  GameLoader g;
  // The first part happens before the call returns: the screen is up, Empty is active and 0.1 is
  // reported without a frame step.
  engine::Task task = SceneLoader::SwitchToScene("Target", true);
  EXPECT_TRUE(g.screen->IsShown());
  EXPECT_EQ(g.Active(), "Empty");
  ASSERT_FALSE(g.progress.empty());
  EXPECT_FLOAT_EQ(g.progress.front(), 0.1f) << "the empty scene counts 0.1";
  EXPECT_TRUE(g.t.StepUntil([&] { return g.progress.size() > 1; }, 10));
  EXPECT_FLOAT_EQ(g.progress.back(), 0.5f) << "the unloaded scene makes it 0.5";
  // Half a second holds at 0.5 with the old scene gone.
  const double waitStart = engine::Time::RealtimeSinceStartup();
  ASSERT_TRUE(g.t.StepUntil([&] { return g.progress.back() > 0.5f; }, 120));
  // The margin below half a second allows for the start time being read only after the frame that
  // reported 0.5.
  EXPECT_GE(engine::Time::RealtimeSinceStartup() - waitStart, 0.45);
  ASSERT_TRUE(g.t.StepUntil([&] { return g.Active() == "Target"; }, 60));
  // The bar must not run backwards where one step of the switch hands over to the next.
  for (std::size_t i = 1; i < g.progress.size(); ++i) EXPECT_GE(g.progress[i], g.progress[i - 1]);
  EXPECT_LT(g.progress.back(), 1.0f) << "the load fills the missing share, so it nears 1";
  std::erase(g.actives, std::string());  // between the unload of one scene and the next
  EXPECT_EQ(g.actives, (std::vector<std::string>{"Empty", "Target"}));
  EXPECT_TRUE(g.screen->IsShown()) << "the screen hides a second after the load";
  ASSERT_TRUE(g.t.StepUntil([&] { return task.IsCompleted(); }, 120));
  EXPECT_FALSE(g.screen->IsShown());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(TransitionHandler::Progress(), 0.0f) << "reset when the transition ends";
  EXPECT_TRUE(g.t.HasLog("Scene switch: Start -> Target (through Empty)"));
}

TEST(SceneLoaderTest, WithoutAutoHideTheScreenStaysUpUntilTheSceneHidesIt) {
  GameLoader g;
  engine::Task task = SceneLoader::SwitchToScene("Menu", false);
  ASSERT_TRUE(g.t.StepUntil([&] { return task.IsCompleted(); }, 300));
  EXPECT_EQ(g.Active(), "Menu");
  EXPECT_TRUE(g.screen->IsShown());
  g.screen->HideLoadingScreen();
  EXPECT_FALSE(g.screen->IsShown());
  // Hiding also resets the expected progress, so the next run does not start from the old value.
  EXPECT_EQ(g.screen->ExpectedProgress(), 0.0f);
}

TEST(SceneLoaderTest, TheQueueSharesTheBarAndFailedOrEmptyStepsCountAsDone) {
  GameLoader g;
  auto first = std::make_shared<Step>();
  auto second = std::make_shared<Step>();
  auto third = std::make_shared<Step>();
  // The four entries, the empty one included, share the bar by a quarter each. The first step at
  // 0.5 therefore gives 0.5 / 4 = 0.125.
  engine::Task run = g.screen->Load({first, nullptr, second, third}, true);
  first->value = 0.5f;
  g.t.Step();
  EXPECT_FLOAT_EQ(g.screen->ExpectedProgress(), 0.125f);
  first->task.SetException(std::make_exception_ptr(std::runtime_error("step broke")));
  g.t.Step();
  // Two of four entries are done, which gives 2 / 4, although one threw and the other was null.
  EXPECT_FLOAT_EQ(g.screen->ExpectedProgress(), 0.5f) << "the failed step and the empty entry count as done";
  second->task.SetResult();
  g.t.Step(2);
  EXPECT_FLOAT_EQ(g.screen->ExpectedProgress(), 0.75f);
  third->task.SetResult();
  g.t.Step(2);
  EXPECT_FLOAT_EQ(g.screen->ExpectedProgress(), 1.0f);
  ASSERT_TRUE(g.t.StepUntil([&] { return run.IsCompleted(); }, 120));
  EXPECT_FALSE(g.screen->IsShown());
  // The exception of a step ends with that step; the run as a whole completes without a fault.
  EXPECT_FALSE(run.IsFaulted());

  // An empty queue has no shares to add up, so the progress stays at 0. The screen still shows for
  // more than 0.9 s, then hides by itself.
  engine::Task empty = g.screen->Load({}, true);
  EXPECT_TRUE(g.screen->IsShown());
  EXPECT_EQ(g.screen->ExpectedProgress(), 0.0f);
  g.t.StepSeconds(0.9);
  EXPECT_TRUE(g.screen->IsShown());
  ASSERT_TRUE(g.t.StepUntil([&] { return empty.IsCompleted(); }, 60));
  EXPECT_FALSE(g.screen->IsShown());
}

TEST(SceneLoaderTest, AMissingTargetFallsBackToMenuAndASecondSwitchIsRefused) {
  GameLoader g;
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  std::vector<std::string> events;
  auto listener = engine::Action<const std::string&, const economy::FieldTable&>(
      [&](const std::string& name, const economy::FieldTable&) { events.push_back(name); });
  economy::AnalyticsManager::OnLogEvent += listener;
  engine::Task task = SceneLoader::SwitchToScene("Nowhere", false);
  // Started while the first switch is under way. The refusal comes back at once as a faulted task,
  // and the first switch goes on undisturbed to its fallback.
  engine::Task second = SceneLoader::SwitchToScene("Target", true);
  EXPECT_TRUE(second.IsFaulted());
  EXPECT_TRUE(g.t.HasLog("There is still a transition to the scene, so the next transition is impossible!",
                         engine::LogType::Error));
  ASSERT_TRUE(g.t.StepUntil([&] { return task.IsCompleted(); }, 300));
  // The event outlives this test, while the listener writes to the local events vector, so it has
  // to be taken off before that vector goes.
  economy::AnalyticsManager::OnLogEvent -= listener;
  EXPECT_EQ(g.Active(), "Menu");
  EXPECT_TRUE(g.t.HasLog("Scene 'Nowhere' failed to load", engine::LogType::Error));
  EXPECT_NE(std::find(events.begin(), events.end(), "SceneLoadFailed"), events.end());
  EXPECT_TRUE(g.screen->IsShown()) << "the menu hides it, as after any switch to it";
}

TEST(SceneLoaderTest, WhenMenuCannotLoadEitherTheScreenStillHides) {
  // With no Menu in the build list the fallback fails as well. Start has been left by then, so
  // Empty is what remains active.
  GameLoader g({"Start", "Target"});
  engine::Task task = SceneLoader::SwitchToScene("Nowhere", false);
  ASSERT_TRUE(g.t.StepUntil([&] { return task.IsCompleted(); }, 300));
  EXPECT_TRUE(task.IsCompleted());
  // Hidden although the switch asked for no automatic hiding, because no scene arrived that could
  // hide it.
  EXPECT_FALSE(g.screen->IsShown()) << "never up for ever";
  EXPECT_EQ(g.Active(), "Empty");
  // The next switch works from there.
  engine::Task again = SceneLoader::SwitchToScene("Target", true);
  ASSERT_TRUE(g.t.StepUntil([&] { return again.IsCompleted(); }, 300));
  EXPECT_EQ(g.Active(), "Target");
}

TEST(SceneLoaderTest, EachRunShowsTheNextBackgroundWithItsHint) {
  GameLoader g;
  const int n = static_cast<int>(g.screen->backgroundImages.size());
  ASSERT_GE(n, 2);
  g.screen->ShowRandomHint();
  const int first = g.screen->LastHintIndex();
  ASSERT_GE(first, 0);
  ASSERT_LT(first, n);
  // The hints follow a cycle and are not drawn at random: with 3 images and first at 2, the next
  // runs give 0, 1 and 2. Counting up to n includes the wrap back to the first index.
  for (int i = 1; i <= n; ++i) {
    g.screen->ShowRandomHint();
    const int index = (first + i) % n;
    EXPECT_EQ(g.screen->LastHintIndex(), index);
    EXPECT_EQ(g.screen->m_backgroundImage->sprite(), g.screen->backgroundImages[static_cast<std::size_t>(index)]);
    const std::string& text = g.screen->_hintDescriptionText->text();
    EXPECT_EQ(text.rfind("<sprite=0>", 0), 0u) << text;
    // The icon tag is 10 characters long; what follows it is the hint with the same index as the
    // background.
    EXPECT_EQ(text.substr(10), g.screen->hintDefaults.at(static_cast<std::size_t>(index)));
  }
  g.screen->hintDefaults.clear();
  g.screen->ShowRandomHint();
  EXPECT_EQ(g.screen->_hintDescriptionText->text(), "<sprite=0>") << "no text: only the icon";
}

TEST(SceneLoaderTest, TheBarEasesByTheSmoothingAndThePercentTextFollowsItsFormat) {
  for (float smoothing : {0.0f, 1.0f}) {
    SCOPED_TRACE(smoothing);
    GameLoader g;
    auto step = std::make_shared<Step>();
    g.screen->m_fillSmoothing = smoothing;
    g.screen->Load({step}, true);
    // The step's task stays pending, so the run cannot end and hide the screen while the fill is
    // read.
    step->value = 1.0f;
    g.t.Step(2);
    const float fill = g.screen->m_progressImage->FillAmount();
    if (smoothing == 0.0f) {
      EXPECT_FLOAT_EQ(fill, 1.0f);
    } else {
      EXPECT_GT(fill, 0.0f);
      // With a frame time of 0.02 s, for example, two updates close 0.02 and then 0.0196 of the
      // gap, about 0.04 in all. The percent text does not wait for the easing and already reads
      // 100.0%.
      EXPECT_LT(fill, 0.1f) << "a frame time's share of the gap per frame";
    }
    EXPECT_EQ(g.screen->m_progressText->text(), "100.0%");
  }
  struct Case {
    const char* format;
    float percent;
    const char* text;
  };
  // The format 00.1 pads to two whole digits and keeps one decimal, so 5 gives 05.0 and 45.678
  // gives 45.7. A single 0 rounds to a whole number, and a format without a placeholder comes back
  // unchanged.
  for (const Case& c : {Case{"{0:00.1}%", 5.0f, "05.0%"}, Case{"{0:00.1}%", 45.678f, "45.7%"},
                        Case{"{0}%", 50.0f, "50%"}, Case{"{0:0}", 99.6f, "100"}, Case{"plain", 1.0f, "plain"}}) {
    EXPECT_EQ(LoadingScreen::FormatProgress(c.format, c.percent), c.text) << c.format;
  }
}

}  // namespace
}  // namespace content
