/*
 * Turns floats into text and text into floats or ints with std::to_chars and std::from_chars, so
 * the results do not depend on the locale. Both parsers go through one template that trims blanks
 * and demands that a single number use up the rest.
 */
#include "devtools/specs/SpecValueText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace devtools {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string FloatText(float value) {
  char buffer[32];
  // With no precision given, to_chars writes the shortest form that reads back exactly, and 32
  // characters hold it for every float. It adds no terminator, so the end pointer sets the length.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

// The whole text as one number of type T.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trim(text);
  // from_chars takes a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "12abc" the parse succeeds with 12 but stops at the "a", so the end pointer has to be
  // tested too.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ParseFiniteFloat(std::string_view text) {
  const std::optional<float> value = ParseWhole<float>(text);
  // from_chars accepts "inf" and "nan" as floats.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

}  // namespace devtools
