/*
 * Converts one stored JSON value on demand, accepting the native JSON type or a text that spells
 * it, and throws when neither fits.
 */
#include "platform/remoteconfig/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

std::string RemoteConfigValue::AsString() const {
  return value_.is_string() ? value_.get<std::string>() : value_.dump();
}

bool RemoteConfigValue::AsBool() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_string()) {
    std::string text = value_.get<std::string>();
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  throw std::invalid_argument("remote value is not a boolean: " + value_.dump());
}

std::int64_t RemoteConfigValue::AsLong() const {
  if (value_.is_number_integer()) {
    // Unsigned numbers above 9223372036854775807 would turn negative in the cast below.
    if (value_.is_number_unsigned() && value_.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      throw std::out_of_range("remote value does not fit 64 bits");
    }
    return value_.get<std::int64_t>();
  }
  // 3.0 is accepted as 3; 3.5 falls through to the exception.
  if (value_.is_number_float()) {
    double d = value_.get<double>();
    // 2^63 is the first double beyond the range.
    if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<std::int64_t>(d);
  }
  if (value_.is_string()) {
    const std::string& text = value_.get_ref<const std::string&>();
    std::int64_t out = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "42" gives 42, while "42x", " 42" and "+42" are refused.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return out;
  }
  throw std::invalid_argument("remote value is not a whole number: " + value_.dump());
}

}  // namespace platform
