#pragma once
// A date and time of day: ticks of 100 ns since 0001-01-01 00:00 in the proleptic
// Gregorian calendar (up to 9999-12-31 23:59:59.9999999) plus a kind telling whether
// the value is universal time, local time or unspecified.
//
// Comparisons and differences look at the ticks only, never at the kind; arithmetic
// keeps the kind. Conversions treat an Unspecified value as local in ToUniversalTime
// and as universal in ToLocalTime.
//
// Binary form (ToBinary/FromBinary), as stored in saves: a signed 64-bit number whose
// low 62 bits hold the ticks and whose top two bits hold the kind (0 Unspecified,
// 0x4000000000000000 Utc, 0x8000000000000000 Local). A Local value is stored as the
// ticks of the same moment in universal time (plus 2^62 when that is negative), so it
// reads back as the same moment in the reader's local time zone.
//
// The clock: UtcNow is the system time unless a test sets SetNowOverride; the local
// time-zone offset comes from the system's time-zone rules for the moment in question
// unless SetLocalOffsetOverride sets a fixed one. Both overrides may be set from any
// thread.
//
// Argument errors throw: a date or tick count outside the range throws
// std::out_of_range, invalid binary data throws std::invalid_argument.

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  static const DateTime MinValue;
  static const DateTime MaxValue;

  constexpr DateTime() = default;  // MinValue
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local) {
      throw std::out_of_range("DateTime kind out of range");
    }
  }
  // Each part within its calendar range, else std::out_of_range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
      : DateTime(year, month, day, hour, minute, second, 0, kind) {}

  std::int64_t Ticks() const { return m_ticks; }
  DateTimeKind Kind() const { return m_kind; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  engine::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;  // 1 for 1 January
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;

  // Fractional values are rounded to the nearest tick. Out of range: std::out_of_range
  // (std::overflow_error for values beyond any TimeSpan).
  DateTime Add(TimeSpan value) const;
  DateTime AddTicks(std::int64_t value) const;
  DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
  DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
  DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
  DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
  DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

  DateTime operator+(TimeSpan value) const { return Add(value); }
  DateTime operator-(TimeSpan value) const { return Add(-value); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
  DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
  DateTime& operator-=(TimeSpan value) { return *this = Add(-value); }

  bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
  std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

  std::int64_t ToBinary() const;
  static DateTime FromBinary(std::int64_t data);

  // Results beyond the range are clamped to MinValue or MaxValue (with the new kind).
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  static DateTime UtcNow();
  static DateTime Now();    // local
  static DateTime Today();  // local midnight

  // Fixes UtcNow (and so Now and Today) at the given moment; a Local value is converted
  // to universal time first. std::nullopt goes back to the system clock.
  static void SetNowOverride(std::optional<DateTime> utcNow);
  // Fixes the local time-zone offset (local = universal + offset) for every moment.
  // std::nullopt goes back to the system's time zone.
  static void SetLocalOffsetOverride(std::optional<TimeSpan> offset);

  static bool IsLeapYear(int year);         // year 1..9999
  static int DaysInMonth(int year, int month);

  // Formats with the fields yyyy, MM, dd, HH, mm, ss and fff (zero-padded year, month,
  // day, 24-hour hour, minute, second, millisecond); every other character is copied.
  std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

 private:
  struct Civil {
    int year, month, day;
  };
  Civil CivilDate() const;

  std::int64_t m_ticks = 0;
  DateTimeKind m_kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};

}  // namespace engine
