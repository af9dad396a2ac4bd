/*
 * Checks the shipped map configs against their resources, and pins the preference keys and the
 * JSON form that stored records depend on. It also covers when a map counts as purchased.
 */
#include <gtest/gtest.h>

#include "driving/maps/MapConfig.h"
#include "driving/roads/RoadDefinition.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/JsonData.h"

using namespace driving;

TEST(MapConfigTest, ShippedMapsLoadWithTheirRoads) {
  engine::test::TestEngine t;
  auto paths = engine::Resources::List("Maps");
  ASSERT_GE(paths.size(), 3u);
  for (auto& path : paths) {
    // The listed paths begin with "Maps/"; dropping those five characters leaves the name that
    // Load takes, such as "Lakeside".
    auto map = MapConfig::Load(path.substr(5));
    ASSERT_TRUE(map) << path;
    EXPECT_EQ(map->id(), MapConfig::StringToId(map->sceneName()));
    EXPECT_TRUE(engine::Resources::Exists(map->m_road)) << map->m_road;
  }
  EXPECT_EQ(MapConfig::GetRecordsPrefsKey("Lakeside"), "Lakeside_Records");
  EXPECT_EQ(MapConfig::GetOldMaxDriftPrefsKey("Lakeside"), "MaxDriftLakeside");
}

TEST(MapConfigTest, RecordsKeepTheirStoredFormAndOwnershipFollowsPrice) {
  engine::test::TestEngine t;
  EXPECT_EQ(framework::JsonData::ToJson(MapRecordsSaveData("Lakeside", 1200, 35, 210)),
            R"({"id":"Lakeside","maxScore":1200,"maxDrift":35,"maxSpeed":210})");
  MapConfig free, paid;
  free.m_sceneName = "Free";
  paid.m_sceneName = "Paid";
  paid.m_price = 500;
  EXPECT_TRUE(MapUtils::IsMapPurchased(&free));
  EXPECT_FALSE(MapUtils::IsMapPurchased(&paid));
  // A map with a price is owned once the preference named after its scene holds 1, while a free
  // one needs no entry.
  engine::PlayerPrefs::SetInt("Paid", 1);
  EXPECT_TRUE(MapUtils::IsMapPurchased(&paid));
  EXPECT_FALSE(MapUtils::IsMapPurchased(nullptr));
  EXPECT_TRUE(t.HasLog("Provided MapConfig is null or empty.", engine::LogType::Error));
}
