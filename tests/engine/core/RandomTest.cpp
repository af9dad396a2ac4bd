/*
 * Pins the Random generator to exact sequences, checks the bounds of its draws and covers
 * degenerate ranges. Its state is shared by all calls, so each test seeds it first.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SeedGivesTheSameSequenceOnEveryMachine) {
  Random::InitState(12345);
  // Hexadecimal float literals allow an exact comparison. The integer draws below, from the same
  // seed, match these values: about 0.539, 0.582, 0.479 and 0.941 give 53, 58, 47 and 94.
  EXPECT_EQ(Random::Value(), 0x1.13e97ep-1f);
  EXPECT_EQ(Random::Value(), 0x1.29d2b6p-1f);
  EXPECT_EQ(Random::Value(), 0x1.ea0a4ep-2f);
  EXPECT_EQ(Random::Value(), 0x1.e1e79ap-1f);

  Random::InitState(12345);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{53, 58, 47, 94, 29, 11, 33, 80}));

  Random::InitState(0);
  draws.clear();
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(-10, 10));
  EXPECT_EQ(draws, (std::vector<int>{7, 2, 3, 5, -3, -3, 5, 2}));
}

TEST(RandomTest, DrawsStayInsideTheirRanges) {
  Random::InitState(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 20'000; ++i) {
    int small = Random::Range(-2, 3);
    ASSERT_GE(small, -2);
    ASSERT_LT(small, 3);
    sawMin |= small == -2;
    sawTop |= small == 2;

    // The width of this range does not fit an int, just as the width of the -FLT_MAX to FLT_MAX
    // range below does not fit a float.
    int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);

    float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);

    float unit = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(unit, -1.5f);
    ASSERT_LE(unit, 2.5f);

    float huge = Random::Range(-FLT_MAX, FLT_MAX);
    ASSERT_TRUE(std::isfinite(huge));
  }
  EXPECT_TRUE(sawMin && sawTop) << "both ends of a small integer range are drawn";
}

TEST(RandomTest, EmptyAndInvertedRangesAnswerTheLowerBoundArgument) {
  Random::InitState(1);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  // NaN fails every ordered comparison, so it must not slip past the check for an empty range.
  EXPECT_EQ(Random::Range(0.0f, NAN), 0.0f);
}

}  // namespace
}  // namespace engine
