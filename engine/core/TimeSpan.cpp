/*
 * Builds, combines and formats signed tick counts. The FromX functions share Interval, and results
 * that leave the int64 range end in ThrowOverflow instead of wrapping. ToString reads its format
 * from left to right and works on the magnitude alone.
 */
#include "engine/core/TimeSpan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void ThrowOverflow() { throw std::overflow_error("TimeSpan overflowed"); }

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // Signed overflow is undefined in C++, so the builtin has to detect it; a test on a finished sum
  // would come too late.
  if (__builtin_add_overflow(a, b, &sum)) ThrowOverflow();
  return sum;
}

// The whole part is scaled in integers so whole units stay exact at any size;
// only the fraction goes through floating point.
TimeSpan Interval(double value, std::int64_t ticksPerUnit) {
  // NaN compares false with everything, so it would slip past the range check and reach an
  // undefined cast.
  if (std::isnan(value)) throw std::invalid_argument("TimeSpan from NaN");
  double whole = std::trunc(value);
  // Also stops infinities. For days the limit is 10675199; 10675199.5 passes here, and CheckedAdd
  // then throws for the fraction.
  if (std::fabs(whole) > static_cast<double>(INT64_MAX / ticksPerUnit)) ThrowOverflow();
  std::int64_t ticks = static_cast<std::int64_t>(whole) * ticksPerUnit;
  // The fraction keeps the sign of the value: -1.5 seconds is -10,000,000 plus -5,000,000 ticks.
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
  // Subtracts directly, since adding the negated operand would fail for MinValue even where the
  // result fits: -1 tick minus MinValue is MaxValue.
  if (__builtin_sub_overflow(m_ticks, other.m_ticks, &difference)) ThrowOverflow();
  return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
  if (m_ticks == INT64_MIN) ThrowOverflow();
  return TimeSpan(-m_ticks);
}

std::string TimeSpan::ToString(std::string_view format) const {
  // The magnitude; the most negative span has no positive twin, so work in unsigned ticks.
  const std::uint64_t ticks =
      m_ticks < 0 ? 0 - static_cast<std::uint64_t>(m_ticks) : static_cast<std::uint64_t>(m_ticks);
  // Digits are a minimum width; longer numbers are never cut.
  auto padded = [](std::uint64_t value, std::size_t digits) {
    std::string text = std::to_string(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
  };
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd':
        out += padded(ticks / TicksPerDay, run);
        break;
      case 'h':
        // Hours wrap at 24, so 30 hours show as "06" with "hh", and the full day goes to 'd'. A
        // run above two still pads to two.
        out += padded(ticks / TicksPerHour % 24, std::min<std::size_t>(run, 2));
        break;
      case 'm':
        out += padded(ticks / TicksPerMinute % 60, std::min<std::size_t>(run, 2));
        break;
      case 's':
        out += padded(ticks / TicksPerSecond % 60, std::min<std::size_t>(run, 2));
        break;
      case 'f': {
        if (run > 7) throw std::invalid_argument("TimeSpan format: at most 7 fraction digits");
        std::uint64_t fraction = ticks % TicksPerSecond;
        // A second has seven tick digits, and each division drops one without rounding: 0.05 s is
        // 500,000, and "ff" divides five times to 5, padded to "05".
        for (std::size_t k = run; k < 7; ++k) fraction /= 10;
        out += padded(fraction, run);
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) throw std::invalid_argument("TimeSpan format: a backslash at the end");
        out += format[i + 1];
        // Steps over exactly two characters, not the run, so a doubled backslash writes one.
        i += 2;
        continue;
      case '\'':
      case '"': {
        // Searches for the same kind of quote, so the other kind can stand inside.
        const std::size_t close = format.find(c, i + 1);
        if (close == std::string_view::npos) throw std::invalid_argument("TimeSpan format: an unclosed quote");
        out.append(format.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      case '%':
        i += 1;
        continue;
      default:
        // Separators land here too: a bare ':' throws and has to be escaped or quoted.
        throw std::invalid_argument(std::string("TimeSpan format: unknown character '") + c + "'");
    }
    i += run;
  }
  return out;
}

}  // namespace engine
