#pragma once
// JsonReader: how the game reads JSON that comes from outside its own code (data
// assets, stored records, downloaded configuration, logs): every reader goes through
// it, so its limits hold everywhere.
//
// - Depth: text that nests arrays and objects deeper than kMaxDepth is refused before
//   anything is built, so no value the game holds can overflow the stack when it is
//   copied, compared, written out or converted.
// - Numbers: ToNumber converts a JSON value to an integer, floating-point, boolean or
//   enumeration type only when the value is of that kind and fits the type; nothing is
//   wrapped, truncated or cast out of range. An enumeration whose numbers index tables
//   names its members with a function `bool IsDefined(E)` beside it (KeyCode does);
//   ToNumber then takes members only.
//
//   auto doc = engine::JsonReader::Parse(text, &error);            // nullopt: refused
//   int lanes = 4;
//   engine::JsonReader::ReadNumber(*doc, "laneCount", lanes, "Roads/Lakeside");
//
// The record layer (framework/data/JsonRecord.h) reads every field of JSON_RECORD types
// through ToNumber.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
 public:
  // Deepest nesting of arrays and objects a document may have.
  static constexpr int kMaxDepth = 64;

  // True when the text nests arrays and objects at most maxDepth deep (brackets inside
  // strings do not count). Says nothing about whether the text is valid JSON.
  static bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth);

  // The document of the text; nullopt when it is not valid JSON or nests deeper than
  // kMaxDepth, with the reason in `error` (when given).
  template <typename Json = nlohmann::json>
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr) {
    if (!WithinDepth(text)) {
      if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return std::nullopt;
    }
    try {
      return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

  // The same for readers whose errors pass to their callers: throws
  // nlohmann::json::parse_error for text that is not JSON or nests too deep.
  template <typename Json = nlohmann::json>
  static Json ParseOrThrow(std::string_view text) {
    if (!WithinDepth(text)) {
      throw nlohmann::json::parse_error::create(
          101, 0, "nested deeper than " + std::to_string(kMaxDepth) + " levels", nullptr);
    }
    return Json::parse(text.begin(), text.end());
  }

  // The number types ToNumber converts to.
  template <typename T>
  static constexpr bool IsNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

  // Converts a JSON value: true with `out` set when the value is of T's kind and fits
  // it (booleans from booleans only; integers and enumerations from whole numbers in
  // their range, an integral floating-point value included; floating-point types from
  // any number within their range). Otherwise false with `out` untouched and the
  // reason in `why` (when given).
  template <typename T, typename Json>
  static bool ToNumber(const Json& j, T& out, std::string* why = nullptr) {
    static_assert(IsNumber<T>, "ToNumber converts to numbers, booleans and enumerations");
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) {
        out = j.template get<bool>();
        return true;
      }
      return Refuse(why, "is not true or false");
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!ToNumber(j, raw, why)) return false;
      const T value = static_cast<T>(raw);
      if constexpr (requires { IsDefined(value); }) {
        if (!IsDefined(value)) return Refuse(why, "is no member of its enumeration");
      }
      out = value;
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return Refuse(why, "is not a number");
      const double d = j.template get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
        return Refuse(why, "is out of range");
      }
      out = static_cast<T>(d);
      return true;
    } else {
      if (j.is_number_unsigned()) return Fits(j.template get<std::uint64_t>(), out, why);
      if (j.is_number_integer()) return Fits(j.template get<std::int64_t>(), out, why);
      if (j.is_number_float()) {
        const double d = j.template get<double>();
        if (std::trunc(d) != d) return Refuse(why, "is not a whole number");
        // Within 64 bits first, then within T.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return Fits(static_cast<std::int64_t>(d), out, why);
        if (d >= 0 && d < 18446744073709551616.0) return Fits(static_cast<std::uint64_t>(d), out, why);
        return Refuse(why, "is out of range");
      }
      return Refuse(why, "is not a number");
    }
  }

  // The number under `key` of an object into `field`. A missing key (or a value that is
  // not an object) leaves the field as it is and answers true; a value that does not fit
  // leaves it too, logs an error naming `what` and the key, and answers false.
  template <typename T, typename Json>
  static bool ReadNumber(const Json& object, const char* key, T& field, std::string_view what) {
    if (!object.is_object()) return true;
    auto it = object.find(key);
    if (it == object.end()) return true;
    std::string why;
    if (ToNumber(*it, field, &why)) return true;
    LogRefused(what, key, *it, why);
    return false;
  }

  // Throws std::length_error naming the field when a count passes its bound: data
  // whose sizes would size allocations or loops beyond reason is refused.
  static void RequireAtMost(std::size_t count, std::size_t most, std::string_view field);

  // Logs "<what>: field '<key>' <value> <why>; it keeps its default" as an error and
  // counts it in RefusedFields.
  template <typename Json>
  static void LogRefused(std::string_view what, std::string_view key, const Json& value, std::string_view why) {
    LogRefusedText(what, key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), why);
  }
  // How many fields this thread has refused so far; a reader compares it before and
  // after a conversion to know whether the data it read was whole.
  static long long RefusedFields();

 private:
  static bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
  }
  template <typename Wide, typename T>
  static bool Fits(Wide value, T& out, std::string* why) {
    if (!std::in_range<T>(value)) return Refuse(why, "is out of range");
    out = static_cast<T>(value);
    return true;
  }
  static void LogRefusedText(std::string_view what, std::string_view key, const std::string& value, std::string_view why);
};

}  // namespace engine
