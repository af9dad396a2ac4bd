/*
 * Does calendar arithmetic on a count of 100-nanosecond ticks since 0001-01-01, paired with a kind
 * that says whether the count is universal, local or unspecified. Dates are turned into ticks by
 * TicksFromParts and back by CivilDate, both through a count of whole days. Conversions between
 * kinds, Now and the binary form of local values share the two offset helpers, which ask the
 * system's time zone unless an override is set. Constructing from parts and adding throw when out
 * of range, while converting between kinds clamps.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

// Binary form: kind in the top two bits, ticks below.
constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// The two flags are 01 and 10 in the top bits; 00 stands for an unspecified kind.
constexpr std::uint64_t UtcFlag = 0x4000'0000'0000'0000;
constexpr std::uint64_t LocalFlag = 0x8000'0000'0000'0000;
// One more than TicksMask, so adding it to a small negative count wraps that count to the top of
// the 62-bit field.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000;

// Each cycle follows from the leap rule: 4 * 365 + 1 = 1461, 25 * 1461 - 1 = 36524 and 4 * 36524 +
// 1 = 146097.
constexpr int DaysPer400Years = 146'097;
constexpr int DaysPer100Years = 36'524;
constexpr int DaysPer4Years = 1'461;
constexpr int DaysPerYear = 365;

// Days before the first of each month, and the year's total last.
constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const std::array<int, 13>& DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
}

// Sentinel for "no override": never a valid tick count or a sensible offset.
constexpr std::int64_t NoOverride = INT64_MIN;
// Atomic, so an override can be set while other threads read the time.
std::atomic<std::int64_t> g_utcNowOverride{NoOverride};
std::atomic<std::int64_t> g_localOffsetOverride{NoOverride};

// Local offset at a moment in universal time (clamped into the date range).
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
  std::int64_t fixed = g_localOffsetOverride.load();
  if (fixed != NoOverride) return fixed;
  utcTicks = std::clamp<std::int64_t>(utcTicks, 0, DateTime::MaxTicks);
  std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  // tm_gmtoff counts seconds east of UTC, so two hours ahead is 7200 seconds. A failed lookup
  // counts as no offset.
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Local offset at a local wall time: the offset in force at the moment that wall time
// names. Wall times that a daylight-saving change repeats or skips get one of the two
// offsets around the change.
std::int64_t OffsetAtLocal(std::int64_t localTicks) { return OffsetAtUtc(localTicks - OffsetAtUtc(localTicks)); }

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

void CheckRange(int value, int min, int max, const char* what) {
  if (value < min || value > max) throw std::out_of_range(std::string("DateTime ") + what + " out of range");
}

// Counts the days before the date, then adds the time of day. For 2024-03-01, y is 2023 and the
// days are 738395 + 505 - 20 + 5 + 60 + 1 - 1 = 738945.
std::int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  CheckRange(year, 1, 9999, "year");
  CheckRange(month, 1, 12, "month");
  // Comes after the year and month checks because the upper bound depends on both.
  CheckRange(day, 1, DateTime::DaysInMonth(year, month), "day");
  CheckRange(hour, 0, 23, "hour");
  CheckRange(minute, 0, 59, "minute");
  CheckRange(second, 0, 59, "second");
  CheckRange(millisecond, 0, 999, "millisecond");
  std::int64_t y = year - 1;
  std::int64_t days = y * DaysPerYear + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
  return days * TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(TicksFromParts(year, month, day, hour, minute, second, millisecond), kind) {}

bool DateTime::IsLeapYear(int year) {
  CheckRange(year, 1, 9999, "year");
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  CheckRange(month, 1, 12, "month");
  const auto& table = DaysToMonth(year);
  return table[month] - table[month - 1];
}

// Reverses TicksFromParts. Day 738945 holds 5 cycles of 400 years (rest 8460), none of 100, 5 of 4
// (rest 1155) and 3 single years (rest 60), so the year is 2000 + 20 + 3 + 1 = 2024. In the leap
// table 60 is the start of March, which gives March 1.
DateTime::Civil DateTime::CivilDate() const {
  // Whole 400-, 100-, 4- and 1-year cycles since 0001-01-01; the last year of the
  // 100- and 1-year cycles is one day longer, hence the clamps to 3.
  int n = static_cast<int>(m_ticks / TicksPerDay);
  int y400 = n / DaysPer400Years;
  n -= y400 * DaysPer400Years;
  int y100 = std::min(n / DaysPer100Years, 3);
  n -= y100 * DaysPer100Years;
  int y4 = n / DaysPer4Years;
  n -= y4 * DaysPer4Years;
  // On 2024-12-31 the rest is 1460 and the division gives 4. Without the clamp the date would
  // become day 0 of 2025 instead of day 365 of 2024.
  int y1 = std::min(n / DaysPerYear, 3);
  n -= y1 * DaysPerYear;
  int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const auto& table = DaysToMonth(year);
  int month = 1;
  while (n >= table[month]) ++month;
  return {year, month, n - table[month - 1] + 1};
}

int DateTime::Year() const { return CivilDate().year; }
int DateTime::Month() const { return CivilDate().month; }
int DateTime::Day() const { return CivilDate().day; }
int DateTime::Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }

// The cast relies on Sunday being 0. Day 738945 gives 738946 % 7 = 5, a Friday.
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((m_ticks / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  Civil c = CivilDate();
  return DaysToMonth(c.year)[c.month - 1] + c.day;
}

DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(m_ticks % TicksPerDay); }

DateTime DateTime::AddTicks(std::int64_t value) const {
  // Compares against the room left on either side instead of adding first, so a huge value cannot
  // overflow before the check.
  if (value > MaxTicks - m_ticks || value < -m_ticks) throw std::out_of_range("DateTime result out of range");
  return DateTime(m_ticks + value, m_kind);
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

// Local values are stored as universal ticks, so the moment survives being read back under another
// offset. The other kinds store their ticks unchanged.
std::int64_t DateTime::ToBinary() const {
  switch (m_kind) {
    case DateTimeKind::Local: {
      std::int64_t utcTicks = m_ticks - OffsetAtLocal(m_ticks);
      // With an offset of one hour, 00:30 on the first day is 30 minutes before the range. Adding
      // the ceiling keeps the flag bits free, and FromBinary subtracts it again.
      if (utcTicks < 0) utcTicks += TicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | LocalFlag);
    }
    case DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(m_ticks) | UtcFlag);
    case DateTimeKind::Unspecified:
      break;
  }
  return m_ticks;
}

DateTime DateTime::FromBinary(std::int64_t data) {
  auto bits = static_cast<std::uint64_t>(data);
  auto ticks = static_cast<std::int64_t>(bits & TicksMask);
  // Tested first, so data with both flags set reads as local.
  if (bits & LocalFlag) {
    // Universal ticks; the top of the range holds moments just before 0001-01-01.
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    ticks += OffsetAtUtc(ticks);
    // A moment just before the start of the range reads as a time of day on its first day.
    if (ticks < 0) ticks += TicksPerDay;
    if (ticks < 0 || ticks > MaxTicks) throw std::invalid_argument("DateTime binary data out of range");
    return DateTime(ticks, DateTimeKind::Local);
  }
  if (ticks > MaxTicks) throw std::invalid_argument("DateTime binary data out of range");
  return DateTime(ticks, (bits & UtcFlag) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// An unspecified kind is taken as local here but as universal in ToLocalTime, so converting such a
// value shifts it either way. Results past the ends of the range stop at the ends.
DateTime DateTime::ToUniversalTime() const {
  if (m_kind == DateTimeKind::Utc) return *this;
  return DateTime(ClampTicks(m_ticks - OffsetAtLocal(m_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (m_kind == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(m_ticks + OffsetAtUtc(m_ticks)), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
  std::int64_t fixed = g_utcNowOverride.load();
  if (fixed != NoOverride) return DateTime(fixed, DateTimeKind::Utc);
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // system_clock counts from 1970, so the epoch's ticks are added to reach the count from year 1.
  auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

// Follows both overrides, since it is built from UtcNow and the local offset.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetNowOverride(std::optional<DateTime> utcNow) {
  // A local time is converted with the offset in force now, so an offset override has to be set
  // before this call to count. An unspecified kind is taken as universal as it stands.
  if (utcNow && utcNow->Kind() == DateTimeKind::Local) utcNow = utcNow->ToUniversalTime();
  g_utcNowOverride = utcNow ? utcNow->Ticks() : NoOverride;
}

void DateTime::SetLocalOffsetOverride(std::optional<TimeSpan> offset) {
  g_localOffsetOverride = offset ? offset->Ticks() : NoOverride;
}

// Replaces the known tokens and copies other characters as they are: "dd.MM.yyyy" gives
// "01.03.2024" for 2024-03-01. Case matters, as MM is the month and mm the minute.
std::string DateTime::ToString(std::string_view format) const {
  Civil c = CivilDate();
  struct Field {
    std::string_view token;
    int value;
  };
  const Field fields[] = {{"yyyy", c.year}, {"MM", c.month},  {"dd", c.day},          {"HH", Hour()},
                          {"mm", Minute()}, {"ss", Second()}, {"fff", Millisecond()}};
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const Field* match = nullptr;
    for (const Field& field : fields) {
      // No token is the beginning of another, so at most one can match at a position and the
      // table's order does not matter.
      if (format.substr(i).starts_with(field.token)) match = &field;
    }
    if (!match) {
      out += format[i++];
      continue;
    }
    char digits[8];
    // The token's length is the padding width, so 7 milliseconds under "fff" print as "007".
    std::snprintf(digits, sizeof digits, "%0*d", static_cast<int>(match->token.size()), match->value);
    out += digits;
    i += match->token.size();
  }
  return out;
}

}  // namespace engine
