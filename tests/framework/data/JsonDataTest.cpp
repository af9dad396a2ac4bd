/*
 * Takes records through the ways JsonData stores them: the preference store, files, typed
 * parameter strings and wrapped lists. JSON_RECORD ties each struct to its keys, and the fixture
 * registers the types that are looked up by name. Much of the checking concerns input that does
 * not fit: a single field may fall back to its default, or the whole record may, and the refused
 * text is then kept under a second key.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/ColorUtils.h"
#include "framework/data/JsonData.h"

using framework::JsonData;
using framework::JsonHelper;

namespace {

// The defaults matter as much as the fields: they are what a load gives for an absent key, an
// empty text or a missing file.
struct Tuning {
  std::string m_skinId = "default";
  std::vector<int> m_stages{0, 0, 0, 0};
  int m_paint = -1;
};
// The order given here is the order in the saved text, which the round-trip test compares
// character by character.
JSON_RECORD(Tuning, m_skinId, m_stages, m_paint)

struct Reward {
  int coins = 0;
};
JSON_RECORD(Reward, coins)

enum class Mode : int { Walk = 0, Drive = 1 };

}  // namespace

// The list names the values a stored number may have. Mode 7 is not among them, so the field is
// refused and keeps Drive. The value is still saved as a number, not by name.
template <>
struct framework::EnumMembers<Mode> {
  static constexpr std::array<std::pair<Mode, std::string_view>, 2> list{{{Mode::Walk, "Walk"}, {Mode::Drive, "Drive"}}};
};

namespace {

// Every kind of checked field, and a bound on the list.
struct Checked {
  int count = 5;
  std::uint8_t stage = 1;
  std::vector<int> list{1};
  std::optional<float> scale;
  std::pair<int, int> bounds{2, 3};
  Mode mode = Mode::Drive;
  // Unlike the fields above, a value of the wrong type here is not refused on its own: a number
  // for the name gives up the whole record.
  std::string name = "x";
};
JSON_RECORD(Checked, count, stage, list, scale, bounds, mode, name)
void CheckRecordLimits(const Checked& c) { engine::JsonReader::RequireAtMost(c.list.size(), 3, "list"); }

bool operator==(const Tuning& a, const Tuning& b) {
  return a.m_skinId == b.m_skinId && a.m_stages == b.m_stages && a.m_paint == b.m_paint;
}

class JsonDataTest : public ::testing::Test {
 protected:
  // The registered names are the Key texts of typed parameters. DeserializeObjectWithType throws
  // invalid_argument for a Key that was not registered. The engine member is constructed before
  // this runs.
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
  // Closing and opening the store again makes the load read what reached the disk, not what is
  // still in memory.
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(engine_.DataPath() / "prefs.db");
  Tuning loaded = JsonData::Load<Tuning>("car_TuningData");
  EXPECT_EQ(loaded, t);
  JsonData::Save("car_TuningData", loaded);
  EXPECT_EQ(engine::PlayerPrefs::GetString("car_TuningData"), first);
}

TEST_F(JsonDataTest, PaintThatIsUnpackedAndPackedOnEverySaveKeepsItsStoredText) {
  using framework::ColorUtils;
  // Red is the top byte, and 0.8 sets its highest bit, so the stored paint is a negative number.
  // That covers the sign on the way through the text.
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
  // An absent key and an empty text are ordinary states, such as a first start, and log nothing.
  // Each of the three broken texts below logs one error.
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

TEST_F(JsonDataTest, FieldsThatDoNotFitKeepTheirDefaultsAndTheStoredTextIsKeptAside) {
  struct Case {
    const char* stored;
    const char* loaded;  // the record as it is saved back
    int refused;         // fields logged as refused
    bool keptAside;
  };
  // In the second case six fields are refused: 1e300 fits neither int nor float, 300 exceeds a
  // byte, one bad element costs the whole list, one bad bound costs the pair, and 7 is no mode.
  // The name still loads. In the third, a null scale is valid, so three are refused. A list of
  // four breaks the bound of 3 and drops the record, count 6 included, without counting as a
  // refused field.
  const Case cases[] = {
      {R"({"count":7,"stage":255,"list":[1,2,3],"scale":0.5,"bounds":[4,5],"mode":0,"name":"y"})",
       R"({"count":7,"stage":255,"list":[1,2,3],"scale":0.5,"bounds":[4,5],"mode":0,"name":"y"})", 0, false},
      {R"({"count":1e300,"stage":300,"list":[1,-1e300],"scale":1e300,"bounds":[1,99999999999],"mode":7,"name":"y"})",
       R"({"count":5,"stage":1,"list":[1],"scale":null,"bounds":[2,3],"mode":1,"name":"y"})", 6, true},
      {R"({"count":"many","stage":-1,"scale":null,"mode":1.5})",
       R"({"count":5,"stage":1,"list":[1],"scale":null,"bounds":[2,3],"mode":1,"name":"x"})", 3, true},
      // Not of the record's shape, or past its bound: a fresh record.
      {"[1,2]", R"({"count":5,"stage":1,"list":[1],"scale":null,"bounds":[2,3],"mode":1,"name":"x"})", 0, true},
      {R"({"count":6,"list":[1,2,3,4]})", R"({"count":5,"stage":1,"list":[1],"scale":null,"bounds":[2,3],"mode":1,"name":"x"})",
       0, true},
      {R"({"name":5})", R"({"count":5,"stage":1,"list":[1],"scale":null,"bounds":[2,3],"mode":1,"name":"x"})", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Also clears the checked_corrupt entry of the previous case, so an empty text below means
    // that this case kept nothing aside.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("checked", c.stored);
    // The counter runs on across loads, so each case compares against its own starting value.
    const long long before = engine::JsonReader::RefusedFields();
    // Saving overwrites the stored text with the cleaned record. From then on the original
    // survives only in the copy set aside.
    JsonData::Save("checked", JsonData::Load<Checked>("checked"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("checked"), c.loaded);
    EXPECT_EQ(engine::JsonReader::RefusedFields() - before, c.refused);
    EXPECT_EQ(engine::PlayerPrefs::GetString("checked_corrupt"), c.keptAside ? c.stored : "");
  }
  EXPECT_TRUE(engine_.HasLog("Checked: field 'stage' 300 is out of range; it keeps its default", engine::LogType::Error));
  EXPECT_TRUE(engine_.HasLog("kept under 'checked_corrupt'", engine::LogType::Error));
}

TEST_F(JsonDataTest, DeeplyNestedTextIsRefusedLikeBrokenText) {
  // The brackets balance, so this is well-formed JSON. The depth of 100000 is the point: a parser
  // that recursed once per level could exhaust the stack.
  const std::string deep = R"({"m_skinId":"a","m_stages":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  engine::PlayerPrefs::SetString("deep", deep);
  EXPECT_EQ(JsonData::Load<Tuning>("deep"), Tuning{});
  EXPECT_EQ(engine::PlayerPrefs::GetString("deep_corrupt"), deep);
  Reward r{3};
  EXPECT_FALSE(JsonData::TryGetCustomParam(R"({"coins":)" + std::string(1000, '[') + "}", r));
  // The brackets sit inside a string, so the outer object parses and the inner text fails. Here
  // the parse error reaches the caller, while the calls before and after report failure by their
  // result.
  EXPECT_THROW(JsonData::DeserializeObjectWithType(R"({"Key":"Reward","Value":")" + std::string(1000, '[') + R"("})"),
               nlohmann::json::parse_error);
  EXPECT_TRUE(JsonHelper::FromJson<Reward>(R"({"data":)" + std::string(1000, '[') + "}").empty());
}

TEST_F(JsonDataTest, FilesGetTheJsonExtensionAndTheirFolder) {
  std::string folder = (engine_.DataPath() / "deep" / "er").string();
  // The folder does not exist yet, so saving must create both levels. The name car gets the
  // extension, while a.json.bak below keeps its name because .json already occurs in it.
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
  // Pushed directly, because AddOrUpdateCustomParam would replace the first Reward. The list is
  // now Reward 10, Tuning, Reward 20, and the next call turns 10 into 30 and leaves 20 alone.
  params.push_back(JsonData::SerializeObjectWithType(Reward{20}));
  JsonData::AddOrUpdateCustomParam(params, Reward{30});
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(JsonData::TryGetCustomParam<Reward>(params).coins, 30);
  EXPECT_EQ(JsonData::TryGetCustomParam<Reward>(params[2]).coins, 20);
  // The entry is a Reward, so asking for a Tuning gives a default record and not an error.
  EXPECT_EQ(JsonData::TryGetCustomParam<Tuning>(params[0]), Tuning{});
  EXPECT_EQ(std::any_cast<Tuning>(JsonData::DeserializeObjectWithType(params[1])).m_skinId, "a");
  EXPECT_THROW(JsonData::DeserializeObjectWithType(R"({"Key":"Nope","Value":"{}"})"), std::invalid_argument);

  Reward r{7};
  EXPECT_TRUE(JsonData::TryGetCustomParam(R"({"coins":12})", r));
  EXPECT_EQ(r.coins, 12);
  EXPECT_FALSE(JsonData::TryGetCustomParam("{oops", r));
  // A failed parse resets the target to its default: r neither keeps the 12 nor returns to the 7
  // it began with.
  EXPECT_EQ(r.coins, 0);
}

TEST_F(JsonDataTest, HelperWrapsTopLevelLists) {
  std::string text = JsonHelper::ToJson(std::vector<Reward>{{1}, {2}});
  // The list is put under a data key so that the top level is an object; FromJson expects the same
  // wrapper.
  EXPECT_EQ(text, R"({"data":[{"coins":1},{"coins":2}]})");
  auto back = JsonHelper::FromJson<Reward>(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].coins, 2);
  EXPECT_TRUE(JsonHelper::FromJson<Reward>("garbage").empty());
}

}  // namespace
