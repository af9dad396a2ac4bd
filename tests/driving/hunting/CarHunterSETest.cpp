/*
 * Follows the car hunt's progress from the player's stored JSON into a CarHunterSE value and back
 * again. Unreadable stored data has to give an empty record and a logged error.
 */
#include "driving/hunting/CarHunterSE.h"

#include <gtest/gtest.h>

#include "driving/hunting/CarHunterSO.h"
#include "economy/session/PlayerProgress.h"
#include "engine/testing/TestEngine.h"

namespace driving {
namespace {

TEST(CarHunterSETest, AskingAboutATargetCreatesItsEntryAndTheProgressKeepsIt) {
  engine::test::TestEngine t;
  economy::PlayerProgress progress;
  progress.CarHunterSE = nlohmann::ordered_json::parse(R"({"HunterParams":[{"id":7,"collectedKeysCount":2}]})");
  CarHunterSO seven;
  seven._id = 7;
  seven._keysTarget = 3;
  CarHunterSO nine;
  nine._id = 9;
  nine._keysTarget = 1;

  CarHunterSE hunt = CarHunterSE::Of(progress);
  EXPECT_FALSE(hunt.IsAllKeysCollected(seven));
  // The stored 2 keys plus this one reach the target of 3.
  hunt.AddKey(7);
  EXPECT_TRUE(hunt.IsAllKeysCollected(seven));
  EXPECT_FALSE(hunt.IsAllKeysCollected(nine)) << "a new entry with no keys";
  hunt.StoreIn(progress);
  // Entry 9 is written although it never got a key, because asking about it above appended it.
  EXPECT_EQ(progress.CarHunterSE.dump(),
            R"({"HunterParams":[{"id":7,"collectedKeysCount":3},{"id":9,"collectedKeysCount":0}]})");

  progress.CarHunterSE = "not a record";
  EXPECT_TRUE(CarHunterSE::Of(progress).HunterParams.empty());
  EXPECT_TRUE(t.HasLog("Car hunt: the progress is unreadable", engine::LogType::Error));
  EXPECT_EQ(CarHunterSO::Load(""), nullptr);
}

}  // namespace
}  // namespace driving
