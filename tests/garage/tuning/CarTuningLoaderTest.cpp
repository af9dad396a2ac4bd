/*
 * Checks where a car's tuning record comes from and when it is written. A load tries the loader's
 * cache, then the stored text, then builds the car's defaults, and only a save puts a record into
 * the store. Some checks go around the loader to PlayerPrefs or JsonData, so that its cache cannot
 * hide what is really stored.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/JsonData.h"
#include "garage/tuning/CarTuningLoader.h"

using namespace driving;
using garage::CarTuningLoader;

namespace {

class CarTuningLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader_ = engine::GameObject::Create("tuning")->AddComponent<CarTuningLoader>();
    config_.m_id = "street";
    config_.m_defaultSkinId = "street_stripes";
  }
  engine::test::TestEngine t_;
  CarTuningLoader* loader_ = nullptr;
  CarConfig config_;
};

TEST_F(CarTuningLoaderTest, LoadsFromCacheThenStoreThenAFreshDefaultThatIsNotWritten) {
  CarTuningSaveData r;
  loader_->LoadTuning(config_, r);
  EXPECT_EQ(r.id, "street");
  EXPECT_EQ(r.skinId, "street_stripes");
  // The colour is packed into a signed 32-bit integer. White with full alpha sets all four bytes
  // to 255, and all bits set reads as -1.
  EXPECT_EQ(r.m_paintColor, -1);  // default paint (1,1,1,1)
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("street_TuningData"));

  CarConfig other = config_;
  other.m_id = "coupe";
  CarTuningSaveData stored = CarTuningLoader::DefaultRecord(other);
  stored.engineTuning = {2, 3};
  // Written directly to the store, so the loader has no cached record for "coupe" and must read
  // this one.
  framework::JsonData::Save("coupe_TuningData", stored);
  CarTuningSaveData loaded;
  loader_->LoadTuning(other, loaded);
  EXPECT_EQ(loaded.engineTuning.current, 2);
  EXPECT_EQ(loaded.engineTuning.max, 3);

  loaded.engineTuning.current = 3;  // a copy: the cache keeps its own until saved
  CarTuningSaveData again;
  loader_->LoadTuning(other, again);
  EXPECT_EQ(again.engineTuning.current, 2);
  loader_->SaveTuning(loaded);
  loader_->LoadTuning(other, again);
  EXPECT_EQ(again.engineTuning.current, 3);
  EXPECT_TRUE(loader_->IsDirty());
}

TEST_F(CarTuningLoaderTest, CorruptRecordIsLoggedAndGivesTheCarsDefaults) {
  // The text is valid JSON, but engineTuning holds a string where the record has current and max
  // values.
  engine::PlayerPrefs::SetString("street_TuningData", R"({"id":"street","engineTuning":"fast"})");
  CarTuningSaveData r;
  loader_->LoadTuning(config_, r);
  EXPECT_EQ(r.skinId, "street_stripes");
  EXPECT_EQ(r.engineTuning.current, 0);
  EXPECT_TRUE(t_.HasLog("corrupt", engine::LogType::Error));
  loader_->SaveTuning(r);
  EXPECT_EQ(framework::JsonData::Load<CarTuningSaveData>("street_TuningData").skinId, "street_stripes");
}

}  // namespace
