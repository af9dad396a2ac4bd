/*
 * Turns a text into a JSON object and reads typed members out of it, throwing when a value does
 * not fit. The member readers share Member, which finds the value and decides what counts as
 * absent. TryRead in the header catches what parsing and reading throw and reports it through
 * LogUnreadable.
 */
#include "economy/remoteconfig/RemoteJson.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"

namespace economy {

namespace {

// A JSON null counts as absent. The pointer leads into the object and is valid only while that
// lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) throw std::invalid_argument("expected a JSON object");
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

nlohmann::json RemoteJson::ParseObject(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parse; exactly 1,048,576 bytes still
  // pass.
  if (text.size() > MaxTextBytes) throw std::invalid_argument("the text is longer than 1 MiB");
  std::string error;
  std::optional<nlohmann::json> doc = engine::JsonReader::Parse(text, &error);
  if (!doc) throw std::invalid_argument("the text is not JSON: " + error);
  if (!doc->is_object()) throw std::invalid_argument("the text is not a JSON object");
  return std::move(*doc);
}

int RemoteJson::AsInt32(const nlohmann::json& value, std::string_view what) {
  int out = 0;
  std::string why;
  if (!engine::JsonReader::ToNumber(value, out, &why)) {
    // The replace handler keeps dump from throwing its own error on invalid UTF-8, so the
    // out_of_range with its full message is what the caller gets.
    throw std::out_of_range(std::string(what) + " " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                            " " + why);
  }
  return out;
}

int RemoteJson::Int32(const nlohmann::json& object, const char* key, int defaultValue) {
  // With "order" as the key, a null or missing member gives the default, while 3000000000 throws
  // because it is above 2147483647.
  const nlohmann::json* value = Member(object, key);
  return value ? AsInt32(*value, key) : defaultValue;
}

bool RemoteJson::Bool(const nlohmann::json& object, const char* key, bool defaultValue) {
  const nlohmann::json* value = Member(object, key);
  if (!value) return defaultValue;
  bool out = defaultValue;
  std::string why;
  if (!engine::JsonReader::ToNumber(*value, out, &why)) throw std::invalid_argument(std::string(key) + " " + why);
  return out;
}

std::string RemoteJson::String(const nlohmann::json& object, const char* key, const std::string& defaultValue) {
  const nlohmann::json* value = Member(object, key);
  if (!value) return defaultValue;
  if (!value->is_string()) throw std::invalid_argument(std::string(key) + " is not a text");
  return value->get<std::string>();
}

void RemoteJson::LogUnreadable(std::string_view what, const char* reason) {
  engine::Debug::LogError(engine::Str("[RC] Cannot read ", what, ": ", reason, "; the previous values stay."));
}

}  // namespace economy
