/*
 * Checks that GetVersionNumber reads a version's digits as one number.
 */
#include <gtest/gtest.h>

#include "economy/store/ConstSettings.h"

namespace economy {
namespace {

TEST(ConstSettingsTest, VersionNumberJoinsTheDigits) {
  struct Case {
    const char* version;
    std::uint32_t number;
  };
  // Without digits, or past 32 bits as with 4294967296, the result is 1.
  for (const Case& c : {Case{"3.1.6", 316}, Case{"1.0.10", 1010}, Case{"", 1}, Case{"beta", 1}, Case{"v2 (build 7)", 27},
                        Case{"4294967295", 4294967295u}, Case{"4.294.967.296", 1}, Case{"0.0", 0}}) {
    EXPECT_EQ(ConstSettings::GetVersionNumber(c.version), c.number) << c.version;
  }
}

}  // namespace
}  // namespace economy
