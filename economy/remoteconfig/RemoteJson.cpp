#include "economy/remoteconfig/RemoteJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace economy {

namespace {

const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) throw std::invalid_argument("expected a JSON object");
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

nlohmann::json RemoteJson::ParseObject(std::string_view text) {
  if (text.size() > MaxTextBytes) throw std::invalid_argument("the text is longer than 1 MiB");
  nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > MaxDepth) throw std::invalid_argument("the text is nested too deeply");
    return true;
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("the text is not JSON: ") + e.what());
  }
  if (!doc.is_object()) throw std::invalid_argument("the text is not a JSON object");
  return doc;
}

int RemoteJson::AsInt32(const nlohmann::json& value, std::string_view what) {
  constexpr auto Min = std::numeric_limits<int>::min();
  constexpr auto Max = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Max)) return static_cast<int>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= Min && v <= Max) return static_cast<int>(v);
  } else if (value.is_number_float()) {
    double v = value.get<double>();
    if (std::isfinite(v) && std::trunc(v) == v && v >= Min && v <= Max) return static_cast<int>(v);
  } else {
    throw std::invalid_argument(std::string(what) + " is not a number");
  }
  throw std::out_of_range(std::string(what) + " is not a whole number within 32 bits: " + value.dump());
}

int RemoteJson::Int32(const nlohmann::json& object, const char* key, int defaultValue) {
  const nlohmann::json* value = Member(object, key);
  return value ? AsInt32(*value, key) : defaultValue;
}

bool RemoteJson::Bool(const nlohmann::json& object, const char* key, bool defaultValue) {
  const nlohmann::json* value = Member(object, key);
  if (!value) return defaultValue;
  if (!value->is_boolean()) throw std::invalid_argument(std::string(key) + " is not a boolean");
  return value->get<bool>();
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
