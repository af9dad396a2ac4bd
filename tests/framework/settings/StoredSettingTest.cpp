/*
 * Pins how stored numbers are read back within a range: a value inside it is returned as it is,
 * and one outside gives the default, which is also written back over it.
 */
#include "framework/settings/StoredSetting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"

namespace framework {
namespace {

TEST(StoredSettingTest, AValueOutsideItsRangeIsResetToTheDefaultWithAWarning) {
  engine::test::TestEngine t;
  EXPECT_EQ(StoredSetting::Int("steeringType", -1, 3, 1), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("steeringType"));  // a missing key is not written

  struct Case {
    int stored;
    int read;
  };
  // Both ends belong to the range: 3 comes back without a warning, while 4 reads as 1, is stored
  // as 1 and logs one warning.
  for (const Case c : {Case{-1, -1}, Case{3, 3}, Case{-7, 1}, Case{4, 1}, Case{2147483647, 1}}) {
    SCOPED_TRACE(c.stored);
    t.ClearLogs();
    engine::PlayerPrefs::SetInt("steeringType", c.stored);
    EXPECT_EQ(StoredSetting::Int("steeringType", -1, 3, 1), c.read);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("steeringType"), c.read);
    EXPECT_EQ(t.CountLogs(engine::LogType::Warning), c.read == c.stored ? 0 : 1);
  }
  EXPECT_TRUE(t.HasLog("the stored \"steeringType\" 2147483647 is outside -1 to 3; reset to 1", engine::LogType::Warning));

  // NaN is neither below 0 nor above 1 in a comparison, so a plain test for being outside would
  // miss it.
  for (float stored : {std::nanf(""), 40.0f, -0.5f}) {
    engine::PlayerPrefs::SetFloat("gameVolume", stored);
    EXPECT_EQ(StoredSetting::Float("gameVolume", 0.0f, 1.0f, 1.0f), 1.0f) << stored;
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("gameVolume"), 1.0f);
  }
  engine::PlayerPrefs::SetFloat("gameVolume", 0.25f);
  EXPECT_EQ(StoredSetting::Float("gameVolume", 0.0f, 1.0f, 1.0f), 0.25f);
}

}  // namespace
}  // namespace framework
