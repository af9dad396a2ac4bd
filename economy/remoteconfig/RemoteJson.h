#pragma once
// RemoteJson: reading the JSON texts that remote configuration sends, strictly. Texts
// are capped in size and nesting (engine::JsonReader), numbers must fit the field they
// fill, and every fault throws std::invalid_argument (or std::out_of_range) with a
// message saying what is wrong, so that the caller logs it and keeps what it had rather
// than taking a record with some fields defaulted.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace economy {

class RemoteJson {
 public:
  static constexpr std::size_t MaxTextBytes = 1024 * 1024;

  RemoteJson() = delete;

  // The parsed text; it must be a JSON object.
  static nlohmann::json ParseObject(std::string_view text);

  // The member under the key, or the default when absent or null; a value of another
  // kind, or a number outside 32 bits or with a fraction, throws.
  static int Int32(const nlohmann::json& object, const char* key, int defaultValue);
  static bool Bool(const nlohmann::json& object, const char* key, bool defaultValue);
  static std::string String(const nlohmann::json& object, const char* key, const std::string& defaultValue);
  // A whole number within 32 bits.
  static int AsInt32(const nlohmann::json& value, std::string_view what);

  // Reads a record from the text; on any fault logs an error naming `what` and answers
  // false, leaving `record` as it was.
  template <typename T>
  static bool TryRead(std::string_view text, T& record, std::string_view what) {
    try {
      record = ParseObject(text).get<T>();
      return true;
    } catch (const std::exception& e) {
      LogUnreadable(what, e.what());
      return false;
    }
  }

 private:
  static void LogUnreadable(std::string_view what, const char* reason);
};

}  // namespace economy
