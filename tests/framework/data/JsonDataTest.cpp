#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/ColorUtils.h"
#include "framework/data/JsonData.h"

using framework::JsonData;
using framework::JsonHelper;

namespace {

struct Tuning {
  std::string m_skinId = "default";
  std::vector<int> m_stages{0, 0, 0, 0};
  int m_paint = -1;
};
JSON_RECORD(Tuning, m_skinId, m_stages, m_paint)

struct Reward {
  int coins = 0;
};
JSON_RECORD(Reward, coins)

bool operator==(const Tuning& a, const Tuning& b) {
  return a.m_skinId == b.m_skinId && a.m_stages == b.m_stages && a.m_paint == b.m_paint;
}

class JsonDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JsonData::RegisterType<Tuning>("Tuning");
    JsonData::RegisterType<Reward>("Reward");
  }
  engine::test::TestEngine engine_;
};

TEST_F(JsonDataTest, RecordRoundTripsThroughTheStoreByteForByte) {
  Tuning t{"gold", {1, 2, 0, 3}, 0x7F7F7F7F};
  JsonData::Save("car_TuningData", t);
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  std::string first = engine::PlayerPrefs::GetString("car_TuningData");
  EXPECT_EQ(first, R"({"m_skinId":"gold","m_stages":[1,2,0,3],"m_paint":2139062143})");
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(engine_.DataPath() / "prefs.db");
  Tuning loaded = JsonData::Load<Tuning>("car_TuningData");
  EXPECT_EQ(loaded, t);
  JsonData::Save("car_TuningData", loaded);
  EXPECT_EQ(engine::PlayerPrefs::GetString("car_TuningData"), first);
}

TEST_F(JsonDataTest, PaintThatIsUnpackedAndPackedOnEverySaveKeepsItsStoredText) {
  using framework::ColorUtils;
  Tuning t{"gold", {1, 0, 0, 0}, ColorUtils::EncodeSDR_RGBA(engine::Color(0.8f, 0.35f, 0.05f, 1.0f))};
  JsonData::Save("car_TuningData", t);
  const std::string stored = engine::PlayerPrefs::GetString("car_TuningData");
  for (int session = 0; session < 10; ++session) {
    Tuning loaded = JsonData::Load<Tuning>("car_TuningData");
    engine::Color paint = ColorUtils::DecodeSDR_RGBA(loaded.m_paint);  // the garage shows it...
    loaded.m_paint = ColorUtils::EncodeSDR_RGBA(paint);                 // ...and saves it back
    JsonData::Save("car_TuningData", loaded);
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString("car_TuningData"), stored);
}

TEST_F(JsonDataTest, MissingEmptyPartialAndCorruptTextGiveDefaults) {
  EXPECT_EQ(JsonData::Load<Tuning>("absent"), Tuning{});
  engine::PlayerPrefs::SetString("empty", "");
  EXPECT_EQ(JsonData::Load<Tuning>("empty"), Tuning{});
  EXPECT_EQ(engine_.CountLogs(engine::LogType::Error), 0);

  engine::PlayerPrefs::SetString("partial", R"({"m_skinId":"red"})");
  Tuning partial = JsonData::Load<Tuning>("partial");
  EXPECT_EQ(partial.m_skinId, "red");
  EXPECT_EQ(partial.m_stages, (std::vector<int>{0, 0, 0, 0}));

  for (const char* bad : {"{\"m_skinId\":", "[1,2", R"({"m_stages":"fast"})"}) {
    engine::PlayerPrefs::SetString("bad", bad);
    EXPECT_EQ(JsonData::Load<Tuning>("bad"), Tuning{}) << bad;
  }
  EXPECT_EQ(engine_.CountLogs(engine::LogType::Error), 3);
}

TEST_F(JsonDataTest, FilesGetTheJsonExtensionAndTheirFolder) {
  std::string folder = (engine_.DataPath() / "deep" / "er").string();
  ASSERT_TRUE(JsonData::SaveToFile(folder + "/car", Tuning{"x", {1, 1, 1, 1}, 5}));
  EXPECT_TRUE(std::filesystem::exists(folder + "/car.json"));
  ASSERT_TRUE(JsonData::SaveToFile(folder, "a.json.bak", Tuning{}));
  EXPECT_TRUE(std::filesystem::exists(folder + "/a.json.bak"));
  EXPECT_EQ(JsonData::LoadFile<Tuning>(folder, "car").m_paint, 5);
  EXPECT_EQ(JsonData::LoadFile<Tuning>(folder, "nothing"), Tuning{});
  EXPECT_TRUE(engine_.HasLog("Cannot load game data! " + folder + "/nothing.json"));
}

TEST_F(JsonDataTest, CustomParamsReplaceOnlyTheFirstOfTheirType) {
  std::vector<std::string> params;
  JsonData::AddOrUpdateCustomParam(params, Reward{10});
  JsonData::AddOrUpdateCustomParam(params, Tuning{"a", {}, 1});
  params.push_back(JsonData::SerializeObjectWithType(Reward{20}));
  JsonData::AddOrUpdateCustomParam(params, Reward{30});
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(JsonData::TryGetCustomParam<Reward>(params).coins, 30);
  EXPECT_EQ(JsonData::TryGetCustomParam<Reward>(params[2]).coins, 20);
  EXPECT_EQ(JsonData::TryGetCustomParam<Tuning>(params[0]), Tuning{});
  EXPECT_EQ(std::any_cast<Tuning>(JsonData::DeserializeObjectWithType(params[1])).m_skinId, "a");
  EXPECT_THROW(JsonData::DeserializeObjectWithType(R"({"Key":"Nope","Value":"{}"})"), std::invalid_argument);

  Reward r{7};
  EXPECT_TRUE(JsonData::TryGetCustomParam(R"({"coins":12})", r));
  EXPECT_EQ(r.coins, 12);
  EXPECT_FALSE(JsonData::TryGetCustomParam("{oops", r));
  EXPECT_EQ(r.coins, 0);
}

TEST_F(JsonDataTest, HelperWrapsTopLevelLists) {
  std::string text = JsonHelper::ToJson(std::vector<Reward>{{1}, {2}});
  EXPECT_EQ(text, R"({"data":[{"coins":1},{"coins":2}]})");
  auto back = JsonHelper::FromJson<Reward>(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].coins, 2);
  EXPECT_TRUE(JsonHelper::FromJson<Reward>("garbage").empty());
}

}  // namespace
