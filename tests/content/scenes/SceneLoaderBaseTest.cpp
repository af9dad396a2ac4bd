// The framework's scene loader: the start-up jump, one transition at a time, the
// fallback to the first scene, the work items with their progress and their failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/scenes/wyn/LoadableObject.h"
#include "content/scenes/wyn/TransitionHandler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "framework/panels/WarningPanel.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content::wyn {
namespace {

using test::SceneFlow;

// Drives the scene loader through whole transitions and reads back the active scene, the recorded
// progress and the log. Each test boots its own engine, and a test that switches scenes lets the
// start-up jump settle first, because the loader takes one transition at a time. Job is a work
// item whose progress follows a frame count; it shows how a run, a failure or a removal shapes the
// wait.
TEST(SceneLoaderBaseTest, FromInitSceneTheStartSwitchesToTheFirstSceneAtTheEndOfTheFirstFrame) {
  SceneFlow flow;
  EXPECT_EQ(flow.Active(), "InitScene");
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  // Boot leaves the loader idle. This step registers the jump and the next one moves the handler
  // on by one state, so the frame counts here are exact.
  flow.t.Step();
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "applied at the end of the first frame";
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "First");
  EXPECT_EQ(SceneLoaderBase::GetTransitionHandler()->LoadState(), TransitionHandler::loadStateWaitOfPrepare);
  flow.t.Step();
  EXPECT_EQ(SceneLoaderBase::GetTransitionHandler()->LoadState(), TransitionHandler::loadStatePrepare);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "First");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
  // The main transition's progress: 0.01, the (absent) work items, the load + 0.05, 1.
  ASSERT_FALSE(flow.progress.empty());
  // The fixture subscribes right after Boot and before any frame, so the first recorded value is
  // the start of the jump.
  EXPECT_FLOAT_EQ(flow.progress.front(), 0.01f);
  EXPECT_FLOAT_EQ(flow.progress.back(), 1.0f);
  EXPECT_TRUE(flow.t.HasLog("Not found waiting respurces for target scene"));
}

TEST(SceneLoaderBaseTest, StartingInAnotherSceneStaysThere) {
  // The first name in the list is the scene that boots. It is not InitScene, so no jump follows,
  // and 30 frames give one the time to appear.
  SceneFlow flow({"Second", "First"});
  flow.t.Step(30);
  EXPECT_EQ(flow.Active(), "Second");
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
}

TEST(SceneLoaderBaseTest, ASecondSwitchIsRefusedAndAnswersTheRunningTransition) {
  SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  auto first = SceneLoaderBase::SwitchToScene("Second", 0.0f);
  auto second = SceneLoaderBase::SwitchToScene("First", 0.0f);
  // The refused call hands back the running transition, so its caller holds the handler that leads
  // to Second, not to the First it asked for.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(flow.t.HasLog("There is still a transition to the scene, so the next transition is impossible!",
                            engine::LogType::Error));
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "Second");
}

TEST(SceneLoaderBaseTest, RefusedStartsRegisterNothing) {
  SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  // An empty name and None both mean no scene: the answer is null and the loader stays free for
  // the next switch.
  for (const char* target : {"", "None"}) {
    EXPECT_EQ(SceneLoaderBase::SwitchToScene(target, 0.0f), nullptr) << target;
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  }
  EXPECT_TRUE(flow.t.HasLog("Switch to Null scene is impossible!", engine::LogType::Error));
  auto used = SceneLoaderBase::SwitchToScene("Second", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  // A handler serves one transition. This one has ended, so applying it again answers false.
  EXPECT_FALSE(SceneLoaderBase::ApplyTransition(used));
  EXPECT_TRUE(flow.t.HasLog("The current transition is considered completed and cannot be reused.",
                            engine::LogType::Error));
}

TEST(SceneLoaderBaseTest, AMissingTargetLoadsTheFirstSceneAndAMissingFirstSceneShowsTheNoConnectionPanel) {
  struct Case {
    const char* settings;
    const char* expectActive;
    bool panel;
  };
  // In the second case the start-up jump itself fails: Gone is not in the build list, so there is
  // nothing to fall back to and InitScene stays active.
  for (const Case& c : {Case{R"({"first_scene_name": "First", "transition_duration": 0})", "First", false},
                        Case{R"({"first_scene_name": "Gone", "transition_duration": 0})", "InitScene", true}}) {
    SCOPED_TRACE(c.settings);
    SceneFlow flow({"InitScene", "First"}, c.settings);
    flow.t.Step(60);  // the start-up jump settles first
    if (!c.panel) {
      ASSERT_TRUE(flow.StepUntilIdle());
      SceneLoaderBase::SwitchToScene("Nowhere", 0.0f);
      EXPECT_TRUE(flow.StepUntilIdle());
    }
    EXPECT_EQ(flow.Active(), c.expectActive);
    EXPECT_EQ(flow.t.HasLog("First scene Gone are not found.", engine::LogType::Error), c.panel);
    EXPECT_EQ(framework::WarningPanel::IsShown(), c.panel);
    EXPECT_EQ(SceneLoaderBase::IsLoadingLevel(), c.panel) << "the failed transition stays registered";
    if (c.panel) {
      // The failed transition keeps IsLoadingLevel true until Stop clears it.
      TransitionHandler::Stop();
      EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    }
  }
}

TEST(SceneLoaderBaseTest, AHeldActivationStopsAt95PercentUntilItIsAllowed) {
  SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  // The hold is set on the returned handler before another frame runs, so the new scene has had no
  // chance to activate.
  SceneLoaderBase::SwitchToScene("Second", 0.0f)->AllowSceneActivation(false);
  flow.t.Step(30);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(flow.Active(), "First");
  EXPECT_FLOAT_EQ(flow.progress.back(), 0.95f);
  SceneLoaderBase::GetTransitionHandler()->AllowSceneActivation();
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "Second");
  EXPECT_FLOAT_EQ(flow.progress.back(), 1.0f);
}

// A work item whose routine waits some frames, then ends or throws.
class Job : public LoadableObject {
 public:
  Job(std::string id, int frames, bool fails) : LoadableObject(std::move(id)), frames(frames), fails(fails) {}
  // The divisor, frames, must not be 0. With 30 frames, 15 waited ones give 0.5.
  float progress() const override { return done_frames / static_cast<float>(frames); }
  int done_frames = 0;

 protected:
  engine::Routine GetInstruction() override {
    // The loop counter is a member so that progress can read it between frames. A failing job
    // throws only after its progress has reached 1.
    for (done_frames = 0; done_frames < frames; ++done_frames) co_await engine::NextFrame{};
    if (fails) throw std::runtime_error("job broke");
  }

 private:
  int frames;
  bool fails;
};

TEST(SceneLoaderBaseTest, TwoWorkItemsFillHalfTheProgressEachAndAFailingOneStillCountsAsDone) {
  SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  auto broken = std::make_shared<Job>("broken", 30, true);
  auto fine = std::make_shared<Job>("fine", 30, false);
  // The order of registration matters: the broken item comes first and fills the first half, and
  // its failure must not keep the second from running.
  broken->LoadForNextScene();
  fine->LoadForNextScene();
  // The progress while the first item still works.
  float duringFirst = 0.0f;
  engine::Action<float> first([&](float p) {
    if (!broken->isDone()) duringFirst = std::max(duringFirst, p);
  });
  SceneLoaderBase::OnLoadProgressChange() += first;
  // Drops the values of the start-up jump, so the checks below see this transition alone.
  flow.progress.clear();
  SceneLoaderBase::SwitchToScene("Second", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "Second");
  EXPECT_TRUE(broken->isDone());
  EXPECT_TRUE(fine->isDone());
  EXPECT_TRUE(flow.t.HasLog("job broke"));
  EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
  EXPECT_GT(duringFirst, 0.3f);
  EXPECT_LE(duringFirst, 0.5f) << "the first of two items fills half the bar";
  // From 0.01 up towards 1, never more than a frame's time per step.
  float last = 0.0f;
  // Values above 0.95 belong to the end of the transition and are left out. The last value before
  // them must exceed 0.9, which proves that the bar climbed there in small steps and did not leap
  // from an early value.
  for (float p : flow.progress) {
    if (p > 0.95f) break;
    EXPECT_LE(p - last, engine::Time::DeltaTime() + 1e-4f);
    last = p;
  }
  EXPECT_GT(last, 0.9f);
  EXPECT_TRUE(flow.t.HasLog("Load resources for scene done!"));
}

TEST(SceneLoaderBaseTest, ARunnerWhoseListEmptiedEndsAndDoneItemsAreNotWaitedFor) {
  SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  auto job = std::make_shared<Job>("late", 5, false);
  job->LoadForNextScene();
  // The runner is made while the job is listed but is driven only after the removal, so it meets
  // an emptied list.
  engine::Routine runner = SceneLoaderBase::LoadResourcesAction();
  ASSERT_TRUE(runner);
  SceneLoaderBase::RemoveLoadable("late");  // disposed: done
  EXPECT_TRUE(job->isDone());
  engine::Task run = engine::Task::Run(std::move(runner));
  flow.t.Step(3);
  EXPECT_TRUE(run.IsCompleted()) << "no wait frame after frame";

  auto done = std::make_shared<Job>("done", 1, false);
  SceneLoaderBase::AddLoadable(done);
  done->Dispose();
  // A disposed item is done, so there is nothing to wait for and the routine comes back empty.
  EXPECT_FALSE(SceneLoaderBase::LoadResourcesAction());
  EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
}

TEST(SceneLoaderBaseTest, IsSceneActiveIgnoresCaseAndNoneMeansTheFirstBuildScene) {
  SceneFlow flow;
  // None stands for the first scene of the build list, here InitScene, so the answer turns false
  // once First is active.
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("none"));
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("initscene"));
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_FALSE(SceneLoaderBase::IsSceneActive("None"));
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("FIRST"));
}

}  // namespace
}  // namespace content::wyn
