// The daily quests across runs of the game: a seeded headless ride (`laneshift
// --headless`) completes the day's overtake task, the next start restores it complete,
// and a start on the next day brings a new day of tasks.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/StartFlow.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "framework/data/JsonData.h"
#include "quests/daily/DailyQuestModel.h"

namespace {

using engine::DateTime;

// One run of `laneshift --headless --scene Lakeside --car street` on a lasting data
// folder, at a set local time.
struct GameRun {
  engine::test::TestEngine t;
  std::optional<app::RideRunner> ride;

  GameRun(const std::filesystem::path& data, DateTime now, std::uint32_t seed)
      : t([&] {
          engine::test::TestEngine::Options o;
          o.dataPath = data;
          return o;
        }()) {
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::Zero);
    engine::DateTime::SetNowOverride(now);
    engine::Random::InitState(seed);
    app::CommandLine options;
    options.headless = true;
    options.scene = "Lakeside";
    options.car = "street";
    app::RegisterGame(options);
    ride.emplace(true);
    engine::Engine::Boot();
    EXPECT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 600));
  }
  ~GameRun() {
    // The game leaves as the player closes it: the progress is saved on the way out.
    engine::Application::Quit();
    t.Step();
    engine::DateTime::SetNowOverride(std::nullopt);
    engine::DateTime::SetLocalOffsetOverride(std::nullopt);
  }

  quests::DailyQuestModel& Model() {
    quests::DailyQuestModel* model = framework::GameContext::DailyQuestModel();
    EXPECT_NE(model, nullptr);
    return *model;
  }
  const quests::Quest* Task(int id) {
    for (const auto& quest : Model().Quests()) {
      if (quest->Quest().ID() == id) return &quest->Quest();
    }
    return nullptr;
  }
};

TEST(DailyQuestsRideTest, ARideCompletesATaskThatTheNextStartRestoresAndTheNextDayReplaces) {
  engine::test::TestEngine folder;  // for its temporary folder
  const auto data = folder.DataPath() / "data";
  const DateTime morning(2026, 3, 5, 9, 0, 0);
  constexpr int kOvertake = 30;  // "Overtake {0} cars", 20 overtakes

  {
    // A day already under way: the ad task and the overtake task one short of its goal.
    engine::test::TestEngine seed([&] {
      engine::test::TestEngine::Options o;
      o.dataPath = data;
      return o;
    }());
    economy::PlayerProgress progress;
    progress.DailyQuestsData.SetResetDateTime(DateTime(2026, 3, 6, 0, 0, 0));
    progress.DailyQuestsData.Day = 3;
    progress.DailyQuestsData.QuestsSave._save = {{1, 0}, {kOvertake, 19}};
    framework::JsonData::Save("PlayerProgress", progress);
    engine::PlayerPrefs::Save();
  }
  {
    GameRun run(data, morning, 11);
    ASSERT_NE(run.Task(kOvertake), nullptr);
    EXPECT_EQ(run.Task(kOvertake)->Progress().CurrentScore(), 19);
    run.ride->Run(15 * 60);  // this seed overtakes once in 15 s
    EXPECT_GE(run.ride->Summary().overtakes, 1);
    EXPECT_TRUE(run.Task(kOvertake)->Progress().IsProgressReached());
  }
  {
    GameRun run(data, morning.AddHours(3), 12);
    EXPECT_EQ(run.Model().Day(), 3);
    const quests::Quest* task = run.Task(kOvertake);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Progress().CurrentScore(), 20) << "restored complete";
    EXPECT_FALSE(task->ProgressTracker().Progress().Contains(&task->Progress())) << "and no longer counting";
    EXPECT_EQ(run.Model().CompletedQuestsCount(), 1);
  }
  {
    GameRun run(data, DateTime(2026, 3, 6, 8, 0, 0), 13);
    EXPECT_EQ(run.Model().Day(), 4);
    EXPECT_EQ(run.Model().Quests().size(), 6u) << "a new day of tasks";
    EXPECT_EQ(run.Model().CompletedQuestsCount(), 0);
    EXPECT_EQ(run.Model().Data()._resetDateTime, "03/07/2026 00:00:00");
  }
}

}  // namespace
