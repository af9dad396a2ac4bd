// The save migration killed at every step: after each conversion, import and file
// move of a first start the process is killed (SIGKILL, nothing flushed); the next
// start finishes the migration and every legacy tuning survives.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/testing/TestEngine.h"
#include "tests/economy/migrations/MigrationFixture.h"

namespace economy {
namespace {

namespace fs = std::filesystem;

engine::test::TestEngine::Options In(const fs::path& data) {
  engine::test::TestEngine::Options options;
  options.dataPath = data;
  return options;
}

// Whether the line is one of the migration's steps.
bool IsStep(const std::string& line) {
  return line.starts_with("Successfully updated") || line.starts_with("CarTuning: the legacy tuning file");
}

// A first start that kills itself at its n-th step; exits 0 when it ran out of steps.
[[noreturn]] void StartAndDieAt(const fs::path& data, int step) {
  engine::test::TestEngine engine(In(data));
  engine::Application::SetVersion("3.1.6");
  int seen = 0;
  engine::Debug::AddListener([&](const engine::LogMessage& message) {
    if (IsStep(message.text) && ++seen == step) ::kill(::getpid(), SIGKILL);
  });
  auto systems = test::MakeMigrationSystems();
  engine.StepUntil([&] { return systems.applier->IsDone(); }, 100);
  ::_exit(0);
}

TEST(MigrationCrashTest, AStartKilledMidwayIsFinishedByTheNext) {
  const fs::path root = fs::temp_directory_path() / ("laneshift-migration-crash-" + std::to_string(::getpid()));
  int killed = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(testing::Message() << "killed at step " << step);
    const fs::path data = root / std::to_string(step);
    fs::remove_all(data);
    fs::create_directories(data);
    {
      engine::test::TestEngine lay(In(data));
      test::LayLegacySaves(data);
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) StartAndDieAt(data, step);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      break;  // that start had fewer steps: every step has been a crash point
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++killed;

    engine::test::TestEngine engine(In(data));
    engine::Application::SetVersion("3.1.6");
    auto systems = test::MakeMigrationSystems();
    ASSERT_TRUE(engine.StepUntil([&] { return systems.applier->IsDone(); }, 100));
    EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), "3.1.6");
    EXPECT_FALSE(fs::exists(data / "muscle.json"));
    EXPECT_FALSE(fs::exists(data / "rally.json"));
    for (const char* car : {"rookie", "street", "coupe", "muscle", "rally"}) {
      EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string(car) + "_TuningData")) << car << " lost its tuning";
      EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string(car) + "TuningData")) << car << " lost its legacy record";
    }
    driving::CarTuningSaveData muscle;
    garage::CarTuningLoader::Instance()->LoadTuning(systems.catalogue->GetCarResource("muscle")->config(), muscle);
    EXPECT_EQ(muscle.engineTuning.current, 3);
    EXPECT_EQ(muscle.maxSpeedTuning.max, 3);
    driving::MapRecordsSaveData lakeside;
    driving::MapRecordsLoader::Instance()->LoadRecords("Lakeside", lakeside);
    EXPECT_EQ(lakeside.maxScore, 15400);
  }
  EXPECT_GE(killed, 10) << "every conversion, import and file move was a crash point";
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace economy
