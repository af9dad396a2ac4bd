/*
 * Checks the car data from asset to purchase: shipped and deliberately broken assets go through
 * CarResource::Load, while configs, tuning records, modification stages and skin tables are built
 * in memory and queried directly. Tests that need assets, logs or stored preferences create a
 * TestEngine first, and the rest work on plain values. Refusals are checked by their result and,
 * where a message is produced, by the field or text it names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "driving/cars/CarResource.h"
#include "driving/cars/CarTuningSaveData.h"
#include "driving/cars/CarUtils.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/JsonData.h"

using namespace driving;

namespace {

TEST(CarDataTest, ShippedCarsLoadAndWake) {
  engine::test::TestEngine t;
  auto paths = engine::Resources::List("Cars");
  ASSERT_GE(paths.size(), 6u);
  for (auto& path : paths) {
    auto car = CarResource::Load(path);
    // Stops the test here, since the lines below dereference the car.
    ASSERT_TRUE(car) << path;
    EXPECT_EQ(car->config().stringId(), car->stringId());
    EXPECT_NE(car->id(), 0);
    EXPECT_EQ(car->playerTemplateReference(), "PlayerCars/" + car->stringId());
    EXPECT_EQ(car->config().gearCount(), 5);
  }
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
  EXPECT_EQ(CarResource::Load("Cars/nope"), nullptr);
}

TEST(CarDataTest, StatsThatTheRideDividesByAreRefused) {
  CarConfig config;
  config.m_id = "broken";
  EXPECT_TRUE(config.Validate().empty());
  config.m_basePower = 0;
  EXPECT_NE(config.Validate().find("broken"), std::string::npos);
  EXPECT_NE(config.Validate().find("m_basePower"), std::string::npos);
  // Power is made valid again, so the next message has to come from the top speed.
  config.m_basePower = 2;
  config.m_baseMaxSpeed = 0;
  EXPECT_NE(config.Validate().find("m_baseMaxSpeed"), std::string::npos);
}

// Each case grows one list in a copy of the shipped rookie asset, so the rest of the asset stays
// loadable and the refusal must come from that list.
TEST(CarDataTest, ListsPastTheirBoundsRefuseTheAssetNamingTheField) {
  engine::test::TestEngine t;
  auto shipped = engine::Resources::LoadJson("Cars/rookie");
  ASSERT_TRUE(shipped);
  struct Case {
    const char* field;
    std::function<void(nlohmann::json&)> grow;
  };
  const Case cases[] = {
      {"m_gears", [](nlohmann::json& j) {
         auto& gears = j["m_config"]["m_gears"] = nlohmann::json::array();
         for (int i = 0; i < 17; ++i) gears.push_back({{"rpmLow", 800}});
       }},
      {"m_items", [](nlohmann::json& j) {
         // The loop stops at kMaxModificationStages + 1 entries, the smallest size past the bound.
         auto& stages = j["m_modificationConfig"]["m_modifications"][0]["m_items"];
         while (stages.size() <= kMaxModificationStages) stages.push_back({{"price", 1}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    nlohmann::json j = *shipped;
    c.grow(j);
    std::filesystem::create_directories(t.DataPath() / "assets" / "Cars");
    std::ofstream(t.DataPath() / "assets" / "Cars" / "big.json") << j.dump();
    // Resources are pointed at the test's own folder, where the grown copy was just written.
    engine::Resources::Reset(t.DataPath() / "assets");
    t.ClearLogs();
    EXPECT_EQ(CarResource::Load("Cars/big"), nullptr);
    // The expected text breaks off after the field's name, so whatever follows it in the message
    // is not pinned.
    EXPECT_TRUE(t.HasLog(std::string("Data asset 'Cars/big' does not fit its type: field '") + c.field, engine::LogType::Error));
  }
}

TEST(CarDataTest, TuningRecordKeepsItsStoredForm) {
  CarTuningSaveData record("street", "", 1, 0, 2, 0, 3, 0, 2, 1, engine::Color(1, 1, 1, 1),
                           engine::Color(0.5f, 0.5f, 0.5f, 1), engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 1));
  // The eight numbers are four current stages, then four maxima: engine 1 of 3, brakes 0 of 0, top
  // speed 2 of 2, handling 0 of 1. Colours are stored as signed 32-bit integers with red in the
  // highest byte and alpha in the lowest: opaque white is 0xFFFFFFFF, or -1, half grey is
  // 0x7F7F7FFF, or 2139062271, and opaque black is 255.
  EXPECT_EQ(framework::JsonData::ToJson(record),
            R"({"id":"street","skinId":"","engineTuning":{"current":1,"max":3},"brakesTuning":{"current":0,"max":0},)"
            R"("maxSpeedTuning":{"current":2,"max":2},"handlingTuning":{"current":0,"max":1},"m_paintColor":-1,)"
            R"("m_attenuationColor":2139062271,"m_wheelPaintColor":255,"m_interiourColor":255,"boughtSkins":[]})");
  // Unpacking gives an alpha just under 1; the tolerance is tight enough that exactly 1 would
  // fail.
  EXPECT_NEAR(record.wheelPaintColor().a, 0.9999978f, 1e-6f);

  // A record stored before skins were remembered as bought still loads, with none bought.
  CarTuningSaveData older;
  ASSERT_TRUE(framework::JsonData::TryGetCustomParam(
      R"({"id":"street","skinId":"street_flames","engineTuning":{"current":1,"max":3},"m_paintColor":-1})", older));
  EXPECT_EQ(older.skinId, "street_flames");
  EXPECT_EQ(older.m_paintColor, -1);
  EXPECT_TRUE(older.boughtSkins.empty());
  EXPECT_FALSE(older.IsSkinBought("street_flames"));
  // Adding a skin twice keeps one entry, and an empty id is not recorded.
  older.AddBoughtSkin("street_flames");
  older.AddBoughtSkin("street_flames");
  older.AddBoughtSkin("");
  EXPECT_EQ(older.boughtSkins, std::vector<std::string>{"street_flames"});
}

TEST(CarDataTest, ModificationStagesEvaluate) {
  struct Case {
    OperationType op;
    float value, base, expected;
  };
  // Add gives 100 + 10, Multiply gives 2 * 1.2, and Set ignores the base.
  for (auto c : {Case{OperationType::Add, 10, 100, 110}, Case{OperationType::Multiply, 1.2f, 2, 2.4f},
                 Case{OperationType::Set, 7, 100, 7}}) {
    EXPECT_FLOAT_EQ(CarModification(0, c.op, c.value).EvaluateValue(c.base), c.expected);
  }
  CarModificationEntry entry(CarModificationType::BrakeForce, std::vector<int>{100, 200});
  CarModification stage;
  EXPECT_TRUE(entry.GetModification(1, stage));
  EXPECT_EQ(stage.price, 200);
  // Two prices make stages 0 and 1. Asking for stage 2 fails and also overwrites the caller's
  // stage, so the 200 read before does not linger.
  EXPECT_FALSE(entry.GetModification(2, stage));
  EXPECT_EQ(stage.price, 0);
  EXPECT_FALSE(stage.canBePurchased());
}

TEST(CarDataTest, SkinsAreFoundByTheirIdEvenWhenHashesCollide) {
  CarCustomizationConfig table;
  table.m_skins.resize(2);
  table.m_skins[0].m_id = "red";
  table.m_skins[1].m_id = "blue";
  table.UpdateHash();
  // Must come after UpdateHash, which would otherwise undo the forced collision. A lookup by hash
  // alone could then return "red" at index 0 for "blue".
  table.m_skins[0].m_idHash = table.m_skins[1].m_idHash;  // as if "red" and "blue" shared a hash
  CarSkin skin;
  // Starts at a value neither lookup returns, so both 1 and -1 are seen to be written.
  int index = 7;
  ASSERT_TRUE(table.GetSkin("blue", skin, index));
  EXPECT_EQ(skin.m_id, "blue");
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(table.GetSkin("green", skin, index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(table.GetSkin("", skin));
}

// Ownership is read from the preference stored under the car's id: 1 is enough for the paid car,
// while the rewarded car counts up to its price, so 2 of 3 is not yet owned and 3 is.
TEST(CarDataTest, OwnershipAndFreeRide) {
  engine::test::TestEngine t;
  CarConfig free, paid, byAds;
  free.m_id = "free";
  paid.m_id = "paid";
  paid.m_price = 100;
  byAds.m_id = "ads";
  byAds.m_price = 3;
  byAds.m_isRewarded = true;
  EXPECT_TRUE(CarUtils::IsCarPurchased(&free));
  EXPECT_FALSE(CarUtils::IsCarPurchased(&paid));
  engine::PlayerPrefs::SetInt("paid", 1);
  EXPECT_TRUE(CarUtils::IsCarPurchased(&paid));
  engine::PlayerPrefs::SetInt("ads", 2);
  EXPECT_FALSE(CarUtils::IsCarPurchased(&byAds));
  engine::PlayerPrefs::SetInt("ads", 3);
  EXPECT_TRUE(CarUtils::IsCarPurchased(&byAds));
  EXPECT_FALSE(CarUtils::IsCarPurchased(nullptr));
  EXPECT_TRUE(t.HasLog("Provided CarConfig is null or empty.", engine::LogType::Error));

  EXPECT_TRUE(CarUtils::IsFreeRollAllowed(&paid));
  // One recorded use exhausts the free ride.
  CarUtils::IncrementFreeRollUsage(&paid);
  EXPECT_FALSE(CarUtils::IsFreeRollAllowed(&paid));
}

}  // namespace
