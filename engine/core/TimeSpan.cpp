#include "engine/core/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void ThrowOverflow() { throw std::overflow_error("TimeSpan overflowed"); }

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) ThrowOverflow();
  return sum;
}

// The whole part is scaled in integers so whole units stay exact at any size;
// only the fraction goes through floating point.
TimeSpan Interval(double value, std::int64_t ticksPerUnit) {
  if (std::isnan(value)) throw std::invalid_argument("TimeSpan from NaN");
  double whole = std::trunc(value);
  if (std::fabs(whole) > static_cast<double>(INT64_MAX / ticksPerUnit)) ThrowOverflow();
  std::int64_t ticks = static_cast<std::int64_t>(whole) * ticksPerUnit;
  return TimeSpan(CheckedAdd(ticks, std::llround((value - whole) * static_cast<double>(ticksPerUnit))));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, TicksPerMillisecond); }

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(CheckedAdd(m_ticks, other.m_ticks)); }

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(m_ticks, other.m_ticks, &difference)) ThrowOverflow();
  return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
  if (m_ticks == INT64_MIN) ThrowOverflow();
  return TimeSpan(-m_ticks);
}

}  // namespace engine
