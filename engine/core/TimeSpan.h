#pragma once
// A signed length of time counted in ticks of 100 nanoseconds, the unit of DateTime.
//
// Components (Days, Hours, ...) are the parts of the length truncated toward zero and
// carry its sign: -1.5 hours has Hours() -1 and Minutes() -30. Totals are the whole
// length in the given unit as a double.
//
// Argument errors throw: FromX with NaN throws std::invalid_argument, a result outside
// the int64 tick range throws std::overflow_error.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  static const TimeSpan Zero;
  static const TimeSpan MinValue;
  static const TimeSpan MaxValue;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}

  // The value in the unit, rounded to the nearest tick.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);

  constexpr std::int64_t Ticks() const { return m_ticks; }

  constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

  // Arithmetic throws std::overflow_error when the result leaves the tick range.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

  // The length written with a custom format, as timers show it: "d" days, "hh" hours,
  // "mm" minutes, "ss" seconds (a doubled letter pads to two digits; more "d"s pad the
  // days further), "f".."fffffff" fractions of a second; a backslash writes the next
  // character as it stands and text in quotes is written as it stands. The sign is not
  // written. An unknown letter throws std::invalid_argument.
  std::string ToString(std::string_view format) const;

 private:
  std::int64_t m_ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

}  // namespace engine
