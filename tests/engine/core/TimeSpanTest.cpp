/*
 * Checks TimeSpan arithmetic, rounding, range limits, comparison and custom formatting. The tests
 * need no engine and share no state; each builds spans from the factory functions or from a raw
 * tick count and compares the results. Failures are expected as exceptions, with NaN and bad
 * formats kept apart from overflow.
 */
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

TEST(TimeSpanTest, ComponentsTruncateTowardZeroAndKeepTheSign) {
  TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(6) + TimeSpan::FromMinutes(7) +
                  TimeSpan::FromSeconds(8) + TimeSpan::FromMilliseconds(9);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 6);
  EXPECT_EQ(span.Minutes(), 7);
  EXPECT_EQ(span.Seconds(), 8);
  EXPECT_EQ(span.Milliseconds(), 9);

  // -1.5 hours is -90 minutes, which splits into -1 hour and -30 minutes, with both parts carrying
  // the sign.
  TimeSpan negative = TimeSpan::FromHours(-1.5);
  EXPECT_EQ(negative.Days(), 0);
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -90.0);
  EXPECT_DOUBLE_EQ(negative.TotalHours(), -1.5);
  EXPECT_EQ(-negative, TimeSpan::FromMinutes(90));
}

TEST(TimeSpanTest, FractionsRoundToTheNearestTickAndWholeUnitsStayExact) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
  // At 10,000 ticks per millisecond this is 0.6 of a tick, which rounds to 1 where truncation
  // would give 0.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00006).Ticks(), -1);
  // The product, 9,223,371,936,000,000,000, lies just below the signed 64-bit limit.
  EXPECT_EQ(TimeSpan::FromDays(10'675'199).Ticks(), 10'675'199 * TimeSpan::TicksPerDay);
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(2.25).TotalDays(), 2.25);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
}

TEST(TimeSpanTest, OutOfRangeAndNaNThrow) {
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromDays(-INFINITY), std::overflow_error);
  EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
  // The minimum has no positive counterpart, so negating it must throw.
  EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
}

TEST(TimeSpanTest, ComparesByLength) {
  EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
  EXPECT_EQ(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(60));
  EXPECT_GT(TimeSpan::Zero, TimeSpan(-1));
}

TEST(TimeSpanTest, CustomFormats) {
  const TimeSpan span = TimeSpan::FromDays(3) + TimeSpan::FromHours(4) + TimeSpan::FromMinutes(5) +
                        TimeSpan::FromSeconds(6) + TimeSpan::FromMilliseconds(78);
  struct Case {
    TimeSpan value;
    const char* format;
    const char* expected;
  };
  // A backslash or quotes mark literal text, repeated letters set the minimum width, and %
  // introduces a lone specifier. 49 hours is 2 days and 1 hour, hence "2.01".
  const Case cases[] = {
      {span, "d\\:hh\\:mm\\:ss", "3:04:05:06"},
      {TimeSpan::Zero, "d\\:hh\\:mm\\:ss", "0:00:00:00"},
      {-span, "d\\:hh\\:mm\\:ss", "3:04:05:06"},  // no sign
      {span, "hh\\:mm", "04:05"},
      {span, "ddd' days 'h", "003 days 4"},
      {span, "%s", "6"},
      {span, "ss\\.fff", "06.078"},
      {TimeSpan::FromHours(49), "d\\.hh", "2.01"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
  EXPECT_THROW(span.ToString("hh:mm"), std::invalid_argument) << "a colon must be escaped";
  EXPECT_THROW(span.ToString("'open"), std::invalid_argument);
  // Formatting has to cope with MinValue even though negating it throws. The two magnitudes differ
  // by one tick, so the seconds agree.
  EXPECT_EQ(TimeSpan::MinValue.ToString("ss"), TimeSpan::MaxValue.ToString("ss"));
}

}  // namespace
}  // namespace engine
