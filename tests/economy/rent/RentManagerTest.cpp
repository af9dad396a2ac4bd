/*
 * Checks the store of rent expiry dates, which keeps each date as text in PlayerPrefs and answers
 * from a cache in front of it. The tests move an overridden clock rather than wait, and cover when
 * a rent ends, when a new one may replace it, which stored texts can be read and how records are
 * removed. One test runs two engines over the same data folder to check that a change of time zone
 * leaves the moment alone. The last one asks through the car and map helpers, which find a rent by
 * the key RentHandler builds.
 */
#include "economy/rent/RentManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarUtils.h"
#include "driving/maps/MapConfig.h"
#include "economy/rent/RentHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"

namespace economy {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

const DateTime Noon(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc);

// The clock and the local offset are static overrides, so the destructor clears them for the tests
// that follow.
class RentManagerTest : public ::testing::Test {
 protected:
  RentManagerTest() {
    DateTime::SetNowOverride(Noon);
    DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(2));
  }
  ~RentManagerTest() override {
    DateTime::SetNowOverride(std::nullopt);
    DateTime::SetLocalOffsetOverride(std::nullopt);
  }
  engine::test::TestEngine engine;
};

TEST_F(RentManagerTest, ARentRunsUpToAndIncludingItsExpirySecond) {
  const DateTime expiry = Noon.AddDays(1);
  ASSERT_TRUE(RentManager::AddRentExpireDate("street_RentExpireDate", expiry));
  // The text is written in universal time with a closing Z, although local time is two hours ahead
  // here.
  EXPECT_EQ(engine::PlayerPrefs::GetString("street_RentExpireDate"), "2025-03-02T12:00:00.0000000Z");

  struct Case {
    TimeSpan after;
    bool rented;
  };
  // The limit is inclusive: after exactly 24 hours the rent still holds, and a single tick later
  // it does not.
  for (const Case& c : {Case{TimeSpan::Zero, true}, Case{TimeSpan::FromHours(23), true}, Case{TimeSpan::FromDays(1), true},
                        Case{TimeSpan::FromDays(1) + TimeSpan(1), false}}) {
    SCOPED_TRACE(c.after.TotalSeconds());
    DateTime::SetNowOverride(Noon + c.after);
    EXPECT_EQ(RentManager::IsRented("street_RentExpireDate"), c.rented);
  }
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("street_RentExpireDate")) << "an ended rent keeps its record";
  DateTime read;
  EXPECT_TRUE(RentManager::TryGetRentExpireDate("street_RentExpireDate", read)) << "ended dates are answered as they are";
  EXPECT_EQ(read.ToUniversalTime(), expiry);
  // The date is handed out as local time, which is why the check above converts it before
  // comparing.
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
}

TEST_F(RentManagerTest, AddRefusesThePastAndARunningRentButTakesANewOneAfterTheEnd) {
  // One tick before now is already refused, and nothing is stored.
  EXPECT_FALSE(RentManager::AddRentExpireDate("k", Noon - TimeSpan(1)));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(RentManager::AddRentExpireDate("k", Noon)) << "an expiry of now is not in the past";
  EXPECT_TRUE(RentManager::AddRentExpireDate("other", Noon.AddDays(2)));
  EXPECT_FALSE(RentManager::AddRentExpireDate("other", Noon.AddDays(5))) << "a running rent is not replaced";

  // Day 3 lies after the expiry of day 2, so the key is free again and a date on day 4 is
  // accepted.
  DateTime::SetNowOverride(Noon.AddDays(3));
  EXPECT_TRUE(RentManager::AddRentExpireDate("other", Noon.AddDays(4))) << "the ended rent was dropped from the cache";
  EXPECT_TRUE(RentManager::IsRented("other"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("other"), RentManager::FormatExpireDate(Noon.AddDays(4)));
}

TEST_F(RentManagerTest, TheCacheHoldsMoreThanItsFirstCapacity) {
  // Expiries run from 1 to 40 hours after noon, so every rent is still running when the second
  // loop asks.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(RentManager::AddRentExpireDate(engine::Str("car", i), Noon.AddHours(i + 1)));
  engine::PlayerPrefs::DeleteAll();  // answers now come from the cache alone
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(RentManager::IsRented(engine::Str("car", i))) << i;
}

// Slashes mean month first and dots mean day first, so 3/2/2025 and 02.03.2025 are both 2 March.
// Texts without a zone are taken as local: 12:30 AM on 2 March is 00:30, and two hours earlier is
// 22:30 on 1 March. An hour of 14 together with PM is refused, and so is PM in the dotted form.
TEST_F(RentManagerTest, StoredTextsAreReadInEveryKnownForm) {
  struct Case {
    const char* text;
    std::optional<DateTime> utc;
  };
  // Local time is two hours ahead of universal time here.
  const Case cases[] = {
      {"2025-03-02T12:00:00.0000000Z", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc)},
      {"2025-03-02T12:00:00.5Z", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc).AddMilliseconds(500)},
      {"2025-03-02T14:00:00+02:00", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc)},
      {"2025-03-02T14:00:00", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc)},
      {"3/2/2025 2:00:00 PM", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc)},
      {"03/02/2025 14:00:00", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc)},
      {"3/2/2025 12:30:00 AM", DateTime(2025, 3, 1, 22, 30, 0, DateTimeKind::Utc)},
      {"02.03.2025 14:00:00", DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc)},
      {"", std::nullopt},
      {"tomorrow", std::nullopt},
      {"2025-13-02T12:00:00Z", std::nullopt},
      {"2025-03-02T12:00:00Q", std::nullopt},
      {"13/45/2025 10:00:00", std::nullopt},
      {"3/2/2025 14:00:00 PM", std::nullopt},
      {"02.03.2025 2:00:00 PM", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime utc;
    ASSERT_EQ(RentManager::ParseExpireDate(c.text, utc), c.utc.has_value());
    if (c.utc) EXPECT_EQ(utc, *c.utc);
  }
  DateTime binary = DateTime(2025, 3, 2, 12, 0, 0, DateTimeKind::Utc);
  DateTime utc;
  // A text that is just a number is read as the binary form of a date. The row of twenty nines
  // above fails because it does not fit into 64 bits.
  ASSERT_TRUE(RentManager::ParseExpireDate(std::to_string(binary.ToBinary()), utc));
  EXPECT_EQ(utc, binary);
}

TEST_F(RentManagerTest, UnreadableRecordsCountAsNoRentAndAreNotCached) {
  engine::PlayerPrefs::SetString("bad", "someday");
  EXPECT_FALSE(RentManager::IsRented("bad"));
  // Starts with a value other than the default, so the check below proves that a failed read
  // resets it.
  DateTime expiry(5, DateTimeKind::Utc);
  EXPECT_FALSE(RentManager::TryGetRentExpireDate("bad", expiry));
  EXPECT_EQ(expiry, DateTime());
  EXPECT_FALSE(RentManager::RemoveRentExpireDate("bad", expiry));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("bad")) << "an unreadable record is not deleted through the reading form";
  // The form without a date deletes whatever is stored and answers whether there was a record,
  // hence false the second time.
  EXPECT_TRUE(RentManager::RemoveRentExpireDate("bad"));
  EXPECT_FALSE(RentManager::RemoveRentExpireDate("bad"));

  ASSERT_TRUE(RentManager::AddRentExpireDate("good", Noon.AddDays(1)));
  EXPECT_TRUE(RentManager::RemoveRentExpireDate("good", expiry));
  EXPECT_EQ(expiry.ToUniversalTime(), Noon.AddDays(1));
  // Both the cached and the stored copy must be gone; a leftover in the cache would still answer
  // true here.
  EXPECT_FALSE(RentManager::IsRented("good"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("good"));
}

// A rent written under one time zone and read under another is the same moment.
TEST(RentManagerRunsTest, ATimeZoneChangeBetweenRunsNeverShiftsARent) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // data.
  auto data = std::filesystem::temp_directory_path() / ("laneshift-rent-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::test::TestEngine::Options options;
  options.dataPath = data;
  {
    // The scope ends this engine before the second one opens the same folder, as a restart of the
    // application would.
    engine::test::TestEngine run(options);
    DateTime::SetNowOverride(Noon);
    DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(9));
    // Now is local, nine hours ahead: 21:00 on 1 March plus two days, which is noon universal time
    // on 3 March.
    ASSERT_TRUE(RentManager::AddRentExpireDate("map_RentExpireDate", DateTime::Now().AddDays(2)));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
  }
  {
    engine::test::TestEngine run(options);
    DateTime::SetNowOverride(Noon);
    // Local time is now 14 hours behind that of the first run; a date stored without its zone
    // would shift the remaining time by that much.
    DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(-5));
    TimeSpan left;
    EXPECT_TRUE(RentManager::TryGetTimeLeft("map_RentExpireDate", left));
    EXPECT_EQ(left, TimeSpan::FromDays(2));
  }
  // This test has no fixture, so it clears the overrides itself.
  DateTime::SetNowOverride(std::nullopt);
  DateTime::SetLocalOffsetOverride(std::nullopt);
  std::filesystem::remove_all(data);
}

TEST_F(RentManagerTest, CarsAndMapsAskTheRentStore) {
  driving::CarConfig car;
  car.m_id = "street";
  driving::MapConfig map;
  map.m_sceneName = "Highland";
  // Preset to 9 days to show that a car without a rent sets it to zero instead of leaving it
  // untouched.
  TimeSpan left = TimeSpan::FromDays(9);
  EXPECT_FALSE(driving::CarUtils::IsCarRented(&car, left));
  EXPECT_EQ(left, TimeSpan::Zero);
  EXPECT_FALSE(driving::MapUtils::IsMapRented(&map));

  ASSERT_TRUE(RentManager::AddRentExpireDate(RentHandler::GetExpireDateKey("street"), Noon.AddHours(5)));
  ASSERT_TRUE(RentManager::AddRentExpireDate(RentHandler::GetExpireDateKey("Highland"), Noon.AddDays(1)));
  EXPECT_TRUE(driving::CarUtils::IsCarRented(&car));
  EXPECT_TRUE(driving::CarUtils::IsCarRented(&car, left));
  EXPECT_EQ(left, TimeSpan::FromHours(5));
  EXPECT_TRUE(driving::MapUtils::IsMapRented(&map, left));
  EXPECT_EQ(left, TimeSpan::FromDays(1));

  // At the exact expiry the two forms differ: the plain one still says rented, while the one that
  // reports the time left says no because zero remains.
  DateTime::SetNowOverride(Noon.AddHours(5));
  EXPECT_TRUE(driving::CarUtils::IsCarRented(&car)) << "the expiry second still counts";
  EXPECT_FALSE(driving::CarUtils::IsCarRented(&car, left)) << "no time left";

  EXPECT_FALSE(driving::CarUtils::IsCarRented(nullptr));
  EXPECT_TRUE(engine.HasLog("Provided CarConfig is null or empty."));
  // A map without a scene name has no key to look up and is answered, and logged, like a null one.
  driving::MapConfig unnamed;
  EXPECT_FALSE(driving::MapUtils::IsMapRented(&unnamed, left));
  EXPECT_TRUE(engine.HasLog("Provided MapConfig is null or empty."));
}

}  // namespace
}  // namespace economy
