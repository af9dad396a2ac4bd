/*
 * Checks how the last ride's result is stored in the player preferences. One test writes it in one
 * engine run and reads it in a second run over the same data folder; the other plants raw texts
 * under the key and looks at which of them Read accepts. Read deletes a text it refuses, so
 * afterwards the presence of the key tells the same as the return value.
 */
#include "economy/popups/LastResult.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"

namespace economy {
namespace {

TEST(LastResultTest, AWrittenResultSurvivesACrashAndAZeroScoreKeepsTheOlderRide) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("laneshift-last-result-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The folder's name varies only by the random seed, which can repeat between runs, so a folder
  // left by an aborted run has to go first.
  std::filesystem::remove_all(data);
  {
    engine::test::TestEngine::Options options;
    options.dataPath = data;
    {
      // The inner scope destroys this engine before the next one opens the same dataPath.
      engine::test::TestEngine run(options);
      LastResult::Save(1200, 180, 340, "Lakeside");
      LastResult::Save(0, 90, 10, "Lakeside");  // a ride that earned nothing
      // No save of the store after this: the run ends as a crash would.
    }
    engine::test::TestEngine next(options);
    EXPECT_EQ(engine::PlayerPrefs::GetString(LastResult::PrefsKey),
              R"({"score":1200,"maxSpeed":180,"maxDrift":340,"sceneName":"Lakeside"})");
    auto result = LastResult::Read();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->score, 1200);
    EXPECT_EQ(result->sceneName, "Lakeside");
    LastResult::Clear();
    EXPECT_FALSE(LastResult::Read().has_value());
  }
  std::filesystem::remove_all(data);
}

// The limit comes from doubling in a signed 32-bit integer: 2 x 1073741823 = 2147483646 still
// fits, while 2 x 1073741824 = 2147483648 is one past the largest value.
TEST(LastResultTest, OnlyScoresTheRewardCanDoubleAreAccepted) {
  struct Case {
    std::string stored;
    bool accepted;
  } cases[] = {
      {R"({"score":1,"maxSpeed":0,"maxDrift":0,"sceneName":"Lakeside"})", true},
      {R"({"score":1073741823,"maxSpeed":0,"maxDrift":0,"sceneName":"Lakeside"})", true},
      {R"({"score":1073741824,"maxSpeed":0,"maxDrift":0,"sceneName":"Lakeside"})", false},
      {R"({"score":0,"maxSpeed":0,"maxDrift":0,"sceneName":"Lakeside"})", false},
      {R"({"score":-5,"maxSpeed":0,"maxDrift":0,"sceneName":"Lakeside"})", false},
      {R"({"score":1e300,"sceneName":"Lakeside"})", false},
      {R"({"score":"many"})", false},
      {R"({"score":12,)", false},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", false},
  };
  for (const Case& c : cases) {
    engine::test::TestEngine t;
    engine::PlayerPrefs::SetString(LastResult::PrefsKey, c.stored);
    EXPECT_EQ(LastResult::Read().has_value(), c.accepted) << c.stored;
    EXPECT_EQ(engine::PlayerPrefs::HasKey(LastResult::PrefsKey), c.accepted) << "a refused result is deleted: " << c.stored;
  }
}

}  // namespace
}  // namespace economy
