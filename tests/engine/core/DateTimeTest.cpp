/*
 * Checks DateTime, a count of 100 ns ticks from 0001-01-01 plus a kind, through its calendar
 * fields, arithmetic, 64-bit binary form, time-zone conversion and text. Expected values are
 * mostly written out as ticks or dates, so a mistake in the calendar code cannot hide behind
 * itself. Equality looks at ticks alone, which is why many tests check Kind separately. The clock
 * and the local offset can be overridden for the whole process, and the fixture clears both after
 * each test. The daylight-saving test uses the system's zone instead and has to restore the TZ
 * variable itself.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace engine {

// Readable failure messages.
void PrintTo(const DateTime& value, std::ostream* out) {
  *out << value.ToString("yyyy-MM-dd HH:mm:ss.fff") << " (" << value.Ticks() << " ticks, kind "
       << static_cast<int>(value.Kind()) << ")";
}

namespace {

constexpr std::int64_t Hour = TimeSpan::TicksPerHour;

// Every test leaves the clock and the time zone as it found them.
class DateTimeTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too. The overrides are static, so one left set would shift the
  // times in later tests; nullopt hands back to the system's clock and zone.
  void TearDown() override {
    DateTime::SetNowOverride(std::nullopt);
    DateTime::SetLocalOffsetOverride(std::nullopt);
  }
};

// The ticks are those of midnight on the date, and dayOfYear counts from 1.
struct CalendarCase {
  int year, month, day;
  DayOfWeek dayOfWeek;
  int dayOfYear;
  std::int64_t ticks;
};

TEST_F(DateTimeTest, CalendarFieldsOfKnownDates) {
  // The dates surround the leap rules: 1900 ends on day 365 but 2000 on day 366, and day 60 is 29
  // February in 2024 but 1 March in 2100. The first and last rows are the ends of the range.
  const CalendarCase cases[] = {
      {1, 1, 1, DayOfWeek::Monday, 1, 0},
      {1900, 12, 31, DayOfWeek::Monday, 365, 599'580'576'000'000'000},
      {1970, 1, 1, DayOfWeek::Thursday, 1, 621'355'968'000'000'000},
      {2000, 12, 31, DayOfWeek::Sunday, 366, 631'138'176'000'000'000},
      {2024, 2, 29, DayOfWeek::Thursday, 60, 638'447'616'000'000'000},
      {2026, 12, 19, DayOfWeek::Saturday, 353, 639'332'352'000'000'000},
      {2100, 3, 1, DayOfWeek::Monday, 60, 662'431'392'000'000'000},
      {9999, 12, 31, DayOfWeek::Friday, 365, 3'155'378'112'000'000'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    DateTime date(c.year, c.month, c.day, 13, 45, 30, 250);
    // The 30 s and 250 ms are added together as 30'250 ms.
    EXPECT_EQ(date.Ticks(), c.ticks + 13 * Hour + 45 * TimeSpan::TicksPerMinute + 30'250 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(date.Year(), c.year);
    EXPECT_EQ(date.Month(), c.month);
    EXPECT_EQ(date.Day(), c.day);
    EXPECT_EQ(date.Hour(), 13);
    EXPECT_EQ(date.Minute(), 45);
    EXPECT_EQ(date.Second(), 30);
    EXPECT_EQ(date.Millisecond(), 250);
    EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(date.Date(), DateTime(c.ticks));
    EXPECT_EQ(date.TimeOfDay(), TimeSpan(date.Ticks() - c.ticks));
  }
}

TEST_F(DateTimeTest, EveryDayOfTheRangeRoundTripsThroughItsFields) {
  int expectedDayOfYear = 0;
  // Walks about 3.65 million days, up to 9999-12-31.
  for (std::int64_t day = 0; day * TimeSpan::TicksPerDay <= DateTime::MaxTicks; ++day) {
    DateTime date(day * TimeSpan::TicksPerDay);
    // Counted up from day to day and reset only on 1 January, so it does not depend on DayOfYear.
    expectedDayOfYear = date.Month() == 1 && date.Day() == 1 ? 1 : expectedDayOfYear + 1;
    // A plain comparison keeps millions of assertions out of the loop, and FAIL returns at the
    // first wrong day.
    if (DateTime(date.Year(), date.Month(), date.Day()) != date || date.DayOfYear() != expectedDayOfYear) {
      FAIL() << "day " << day << " reads as " << date.ToString() << ", day of year " << date.DayOfYear();
    }
  }
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  // A century is a leap year only when 400 divides it, which holds for 2000 and not for 1900.
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2026));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2026, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
  EXPECT_THROW(DateTime::DaysInMonth(2026, 13), std::out_of_range);
  EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST_F(DateTimeTest, InvalidPartsAndTicksThrow) {
  // Each part is taken just past its limit. Parts are refused, not carried over: hour 24 does not
  // become the next day, nor 1000 ms the next second.
  EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 0, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 0, 60), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 60), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  // A single argument is a tick count, valid from 0 to MaxTicks.
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticKeepsTheKindAndComparisonsIgnoreIt) {
  DateTime start(2026, 12, 31, 18, 0, 0, DateTimeKind::Utc);
  // One and a half days are 36 hours: 18:00 on 31 December becomes 06:00 on 2 January.
  DateTime later = start.AddDays(1.5);
  EXPECT_EQ(later, DateTime(2027, 1, 2, 6, 0, 0));
  EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(later - start, TimeSpan::FromHours(36));
  EXPECT_EQ(start.AddHours(-0.25), DateTime(2026, 12, 31, 17, 45, 0));
  EXPECT_EQ(start.AddMinutes(90).AddSeconds(30).AddMilliseconds(5), DateTime(2026, 12, 31, 19, 30, 30, 5));
  // 1e-7 s is exactly one tick, so fractions finer than a millisecond must survive.
  EXPECT_EQ(start.AddSeconds(1e-7).Ticks(), start.Ticks() + 1);
  EXPECT_EQ(start + TimeSpan::FromDays(1) - TimeSpan::FromDays(1), start);
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).Day(), 29);

  EXPECT_EQ(DateTime(start.Ticks(), DateTimeKind::Local), start);
  EXPECT_LT(start, later);
  EXPECT_GE(later, start);

  EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
  // A result outside the calendar throws out_of_range, but 1e30 days do not even fit a 64-bit tick
  // count, which is reported as overflow_error.
  EXPECT_THROW(DateTime::MinValue.AddDays(1e30), std::overflow_error);
}

TEST_F(DateTimeTest, BinaryFormOfUtcAndUnspecifiedValues) {
  DateTime utc(2026, 12, 19, 12, 0, 0, DateTimeKind::Utc);
  // The Utc flag is bit 62, so the value is 4611686018427387904 plus the ticks,
  // 639332784000000000.
  EXPECT_EQ(std::to_string(utc.ToBinary()), "5251018802427387904");
  DateTime read = DateTime::FromBinary(utc.ToBinary());
  EXPECT_EQ(read.Ticks(), utc.Ticks());
  EXPECT_EQ(read.Kind(), DateTimeKind::Utc);

  DateTime unspecified(2026, 12, 19, 12, 0, 0);
  EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
  EXPECT_EQ(DateTime::FromBinary(unspecified.ToBinary()).Kind(), DateTimeKind::Unspecified);

  for (DateTime edge : {DateTime::MinValue, DateTime::MaxValue}) {
    EXPECT_EQ(DateTime::FromBinary(edge.ToBinary()), edge);
  }
  // MaxTicks + 1 still fits below the flag bits, so the reader has to check the range itself, with
  // the Utc flag as well as without.
  EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
  EXPECT_THROW(DateTime::FromBinary((DateTime::MaxTicks + 1) | 0x4000'0000'0000'0000), std::invalid_argument);
}

TEST_F(DateTimeTest, LocalBinaryFormStoresTheUniversalMoment) {
  DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(2));
  DateTime local(2026, 12, 19, 14, 0, 0, DateTimeKind::Local);
  // 12:00 universal time, Local flag in the top bit.
  std::int64_t stored = local.ToBinary();
  // As a signed number the top bit counts -9223372036854775808; adding the 639332784000000000
  // ticks of 12:00 gives this value.
  EXPECT_EQ(std::to_string(stored), "-8584039252854775808");
  DateTime read = DateTime::FromBinary(stored);
  EXPECT_EQ(read.Ticks(), local.Ticks());
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);

  // Read back in another time zone, it is the same moment on that zone's clock.
  DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(-5));
  EXPECT_EQ(DateTime::FromBinary(stored), DateTime(2026, 12, 19, 7, 0, 0));

  // A local time whose universal moment lies before 0001-01-01 wraps into the top of the tick range.
  DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(2));
  DateTime early(1, 1, 1, 1, 0, 0, DateTimeKind::Local);
  // 01:00 at UTC+2 is one hour before tick 0. Within the 62 tick bits that wraps to 2^62 - Hour,
  // and the Local flag is added on top. Reading has to undo the wrap to get 01:00 back.
  EXPECT_EQ(static_cast<std::uint64_t>(early.ToBinary()), 0x8000'0000'0000'0000 + 0x4000'0000'0000'0000 - Hour);
  EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);
}

TEST_F(DateTimeTest, SettableClockAndConversions) {
  DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(3));
  DateTime::SetNowOverride(DateTime(2026, 12, 19, 22, 30, 0, DateTimeKind::Utc));

  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 19, 22, 30, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  // 22:30 plus 3 hours crosses midnight, so Today must be the 20th although the universal date is
  // still the 19th.
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 20, 1, 30, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 20));
  EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
  EXPECT_EQ(DateTime::Now().ToUniversalTime().Kind(), DateTimeKind::Utc);

  // Unspecified counts as universal when made local and as local when made universal.
  DateTime noon(2026, 6, 1, 12, 0, 0);
  EXPECT_EQ(noon.ToLocalTime(), DateTime(2026, 6, 1, 15, 0, 0));
  EXPECT_EQ(noon.ToUniversalTime(), DateTime(2026, 6, 1, 9, 0, 0));
  // Three hours beyond either end would leave the range, so these conversions stop at the end and
  // do not throw.
  EXPECT_EQ(DateTime::MaxValue.ToLocalTime(), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);

  // A local moment given to the clock is converted to universal time.
  DateTime::SetNowOverride(DateTime(2026, 12, 19, 8, 0, 0, DateTimeKind::Local));
  // 08:00 local less the 3 hour offset is 05:00.
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 19, 5, 0, 0));

  DateTime::SetNowOverride(std::nullopt);
  // The constant is the tick count of 1970-01-01 from the calendar table, so the rest is Unix
  // time. The 60 s tolerance covers the gap between reading the two clocks.
  std::int64_t systemSeconds = (DateTime::UtcNow().Ticks() - 621'355'968'000'000'000) / TimeSpan::TicksPerSecond;
  EXPECT_NEAR(static_cast<double>(systemSeconds), static_cast<double>(std::time(nullptr)), 60.0);
}

TEST_F(DateTimeTest, SystemTimeZoneFollowsDaylightSaving) {
  // A rule-based zone needs no time-zone database: UTC+1, UTC+2 from the last Sunday
  // of March to the last Sunday of October.
  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate the text that getenv points to.
  std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  // POSIX counts offsets westwards, so the -1 means one hour ahead of UTC. The C library takes up
  // the change with tzset.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();

  // The offset follows the date being converted, not today's: 1 hour in January, 2 in July. Only
  // EXPECT is used before the restore below, as a failed ASSERT would return with TZ still
  // changed.
  EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 1, 15, 13, 0, 0));
  EXPECT_EQ(DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 7, 15, 14, 0, 0));
  EXPECT_EQ(DateTime(2026, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 7, 15, 12, 0, 0));
  DateTime summer(2026, 7, 15, 14, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()), summer);

  // A variable that was not set is removed again, since an empty TZ is not the same as none.
  if (previous) {
    setenv("TZ", previous->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(DateTimeTest, FormatsFixedWidthFields) {
  // The small parts show the zero padding: 7 prints as 07 and 42 ms as 042.
  DateTime date(2026, 12, 19, 7, 5, 3, 42);
  EXPECT_EQ(date.ToString(), "2026-12-19 07:05:03");
  EXPECT_EQ(date.ToString("MM/dd/yyyy HH:mm:ss.fff"), "12/19/2026 07:05:03.042");
  EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01 00:00:00");
  // Only whole field patterns are replaced; the lone d and y of "day" and the T are copied as
  // text.
  EXPECT_EQ(date.ToString("day dd, T"), "day 19, T");
}

}  // namespace
}  // namespace engine
