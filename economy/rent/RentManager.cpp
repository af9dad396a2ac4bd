/*
 * Keeps rent expiries by key in the preference store, with a cache in front of it. Lookups try the
 * cache first and fall back to the stored text, which ReadStored parses; the cache holds universal
 * times, and dates are turned local only when handed out. Texts are written in one form but read
 * in several, tried in turn by ParseExpireDate. A caller that wants to add a rent should ask
 * IsRented first, since AddRentExpireDate does not look at the stored text.
 */
#include "economy/rent/RentManager.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"

namespace economy {

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Expiries in universal time, by key.
struct RentCache {
  // Values must be universal, because IsRented and AddRentExpireDate compare them directly with
  // UtcNow.
  std::unordered_map<std::string, DateTime> expiries;
  RentCache() { expiries.reserve(RentManager::InitialCacheCapacity); }
};

std::unordered_map<std::string, DateTime>& Cache() { return engine::RunState<RentCache>().expiries; }

DateTime Utc(DateTime value) { return value.ToUniversalTime(); }

// Reads digits [from, from + count) of text as a number; false when they are not all digits.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  // Checked first, so the loop stays inside the text. Callers ask for at most 4 digits, so value
  // cannot overflow.
  if (from + count > text.size()) return false;
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "yyyy-MM-ddTHH:mm:ss[.f..f][Z|+hh:mm|-hh:mm]"; without a zone the time is local.
bool ParseIso(std::string_view text, DateTime& utc) {
  int year, month, day, hour, minute, second;
  // The length check comes first because the fixed positions up to 16 are read right after it.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
      text[16] != ':') {
    return false;
  }
  if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second)) {
    return false;
  }
  std::size_t at = 19;
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    std::size_t digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      // Seven decimals make one tick each; further digits are passed over without counting.
      if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
    }
    if (digits == 0) return false;
    // Pads short fractions to ticks: ".25" is read as 25 and becomes 2500000, a quarter of a
    // second.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  DateTimeKind kind = DateTimeKind::Local;
  std::int64_t offsetMinutes = 0;
  if (at < text.size()) {
    if (text[at] == 'Z' && at + 1 == text.size()) {
      kind = DateTimeKind::Utc;
    } else if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
      int hours, minutes;
      if (!Digits(text, at + 1, 2, hours) || !Digits(text, at + 4, 2, minutes) || minutes > 59) return false;
      // The sign applies to hours and minutes together: "-01:30" gives -90.
      offsetMinutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
      kind = DateTimeKind::Utc;
    } else {
      return false;
    }
  }
  DateTime value(year, month, day, hour, minute, second, kind);
  // Subtracting the offset leads to universal time: 20:30 at +02:00 is 20:30 minus 120 minutes, so
  // 18:30.
  value = value.AddTicks(fraction - offsetMinutes * TimeSpan::TicksPerMinute);
  utc = Utc(value);
  return true;
}

// The binary form of saves (a signed 64-bit number).
bool ParseTicks(std::string_view text, DateTime& utc) {
  std::int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // The whole text must be one number. This turns away "3/1/2025 18:30:00", where reading stops at
  // the slash, and leaves it to ParseCulture.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  DateTime value = DateTime::FromBinary(binary);
  // Unspecified ticks were written as local times.
  if (value.Kind() == DateTimeKind::Unspecified) value = DateTime(value.Ticks(), DateTimeKind::Local);
  utc = Utc(value);
  return true;
}

// Reads 1 to `most` digits at `at`, moving past them.
bool Number(std::string_view text, std::size_t& at, std::size_t most, int& value) {
  std::size_t from = at;
  value = 0;
  while (at < text.size() && at - from < most && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
  // At least one digit is required; a digit beyond the limit stays unread and fails the separator
  // check that follows.
  return at > from;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// The device-culture forms of older versions, in local time: "M/d/yyyy H:mm:ss" with an
// optional " AM"/" PM", and "d.M.yyyy H:mm:ss".
bool ParseCulture(std::string_view text, DateTime& utc) {
  std::size_t at = 0;
  int a, b, year, hour, minute, second;
  if (!Number(text, at, 2, a) || at >= text.size()) return false;
  // The first separator decides the order of day and month, and the second must match it.
  char separator = text[at];
  if ((separator != '/' && separator != '.') || !Expect(text, at, separator) || !Number(text, at, 2, b) ||
      !Expect(text, at, separator) || !Number(text, at, 4, year) || !Expect(text, at, ' ') ||
      !Number(text, at, 2, hour) || !Expect(text, at, ':') || !Number(text, at, 2, minute) ||
      !Expect(text, at, ':') || !Number(text, at, 2, second)) {
    return false;
  }
  std::string_view rest = text.substr(at);
  if (separator == '/' && (rest == " PM" || rest == " AM")) {
    if (hour < 1 || hour > 12) return false;
    // The remainder turns 12 into 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12 and
    // 6 PM gives 18.
    hour = hour % 12 + (rest == " PM" ? 12 : 0);
  } else if (!rest.empty()) {
    return false;
  }
  // "3/1/2025" and "1.3.2025" both mean 1 March.
  int month = separator == '/' ? a : b;
  int day = separator == '/' ? b : a;
  utc = Utc(DateTime(year, month, day, hour, minute, second, DateTimeKind::Local));
  return true;
}

// The stored expiry under the key, in universal time.
bool ReadStored(const std::string& key, DateTime& utc) {
  std::string text = engine::PlayerPrefs::GetString(key);
  // An empty text counts as no record and is not logged.
  if (text.empty()) return false;
  if (RentManager::ParseExpireDate(text, utc)) return true;
  engine::Debug::LogWarning(engine::Str("RentManager: the expiry under '", key, "' cannot be read; it counts as no rent"));
  return false;
}

}  // namespace

std::string RentManager::FormatExpireDate(DateTime expiry) {
  DateTime utc = Utc(expiry);
  char fraction[16];
  // The remainder is the part below one second in ticks, padded to seven digits: half a second
  // gives ".5000000".
  std::snprintf(fraction, sizeof fraction, ".%07lld", static_cast<long long>(utc.Ticks() % TimeSpan::TicksPerSecond));
  return utc.ToString("yyyy-MM-ddTHH:mm:ss") + fraction + "Z";
}

bool RentManager::ParseExpireDate(std::string_view text, DateTime& expiryUtc) {
  try {
    // The forms cannot be mistaken for one another: the first needs dashes at fixed places, the
    // second is a bare number, the third needs slashes or dots. An exception in one ends the
    // attempt without trying the rest.
    return ParseIso(text, expiryUtc) || ParseTicks(text, expiryUtc) || ParseCulture(text, expiryUtc);
  } catch (const std::exception&) {  // a date outside the calendar or invalid binary data
    return false;
  }
}

bool RentManager::TryGetRentExpireDate(const std::string& key, DateTime& expiry) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    expiry = it->second.ToLocalTime();
    return true;
  }
  DateTime utc;
  if (!ReadStored(key, utc)) {
    expiry = DateTime();
    return false;
  }
  // Cached even when already expired; IsRented drops such an entry when it meets it.
  cache[key] = utc;
  expiry = utc.ToLocalTime();
  return true;
}

bool RentManager::IsRented(const std::string& key) {
  auto& cache = Cache();
  DateTime now = DateTime::UtcNow();
  if (auto it = cache.find(key); it != cache.end()) {
    if (it->second >= now) return true;
    // The erased entry is not looked up again in the store, so the answer is false at once.
    cache.erase(it);
    return false;
  }
  DateTime utc;
  if (!ReadStored(key, utc) || utc < now) return false;
  cache[key] = utc;
  return true;
}

bool RentManager::AddRentExpireDate(const std::string& key, DateTime expiry) {
  DateTime utc = Utc(expiry);
  DateTime now = DateTime::UtcNow();
  if (utc < now) return false;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    // The running rent keeps its expiry; a second rent does not extend it.
    if (it->second >= now) return false;
    cache.erase(it);  // that rent has ended
  }
  cache[key] = utc;
  engine::PlayerPrefs::SetString(key, FormatExpireDate(utc));
  return true;
}

bool RentManager::RemoveRentExpireDate(const std::string& key) {
  // Both places must be cleared, or the next lookup would bring the rent back from the stored
  // text.
  bool cached = Cache().erase(key) > 0;
  bool stored = engine::PlayerPrefs::HasKey(key);
  engine::PlayerPrefs::DeleteKey(key);
  return cached || stored;
}

bool RentManager::RemoveRentExpireDate(const std::string& key, DateTime& expiry) {
  auto& cache = Cache();
  DateTime utc;
  if (auto it = cache.find(key); it != cache.end()) {
    // Copied out first, because the removal below invalidates the iterator.
    utc = it->second;
  } else if (!ReadStored(key, utc)) {
    expiry = DateTime();
    return false;
  }
  RemoveRentExpireDate(key);
  expiry = utc.ToLocalTime();
  return true;
}

bool RentManager::TryGetTimeLeft(const std::string& key, TimeSpan& timeLeft) {
  DateTime expiry;
  // Set before the lookup, so each failing path leaves zero.
  timeLeft = TimeSpan::Zero;
  if (!TryGetRentExpireDate(key, expiry)) return false;
  TimeSpan left = expiry.ToUniversalTime() - DateTime::UtcNow();
  if (left <= TimeSpan::Zero) return false;
  timeLeft = left;
  return true;
}

}  // namespace economy
