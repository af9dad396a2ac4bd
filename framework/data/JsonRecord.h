#pragma once
// JSON_RECORD(Type, field...): gives a record type its JSON form. Keys are the field
// names as written (a leading m_ kept), in declaration order; keys missing from
// stored text leave those fields at the type's defaults. Works with nlohmann::json
// and nlohmann::ordered_json (JsonData writes records in declaration order).
//
//   struct MapRecordsSaveData { int m_bestScore = 0; float m_maxDrift = 0; };
//   JSON_RECORD(MapRecordsSaveData, m_bestScore, m_maxDrift)
//
// Reading checks every number, also inside lists and optionals, through
// engine::JsonReader: a value of the wrong kind or outside its field's range (an int
// given 1e300, a byte given 300, an enumeration with named members given a number
// that is none of them) leaves that field at its default and logs an error naming the
// record and the field. Text that is not an object, or a field of another kind that
// does not convert (a string given a list), throws nlohmann::json::type_error, so the
// reader falls back for the whole record.
//
// A type may bound the sizes of what it reads (list lengths, counts that size
// allocations or loops) with a function found next to it, called after its fields are
// read; it throws std::length_error through engine::JsonReader::RequireAtMost:
//
//   inline void CheckRecordLimits(const CarConfig& c) { engine::JsonReader::RequireAtMost(c.m_gears.size(), 16, "m_gears"); }

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "framework/utils/EnumMembers.h"

namespace framework::detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <typename T>
struct IsArray : std::false_type {};
template <typename U, std::size_t N>
struct IsArray<std::array<U, N>> : std::true_type {};
template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// Reads j into out with its numbers checked; false, with the reason in why, when one
// does not fit (out may then be partly written). Other values convert as nlohmann
// converts them, its exceptions passing to the caller.
template <typename T, typename Json>
bool ReadValue(const Json& j, T& out, std::string& why) {
  if constexpr (engine::JsonReader::IsNumber<T>) {
    T value{};
    if (!engine::JsonReader::ToNumber(j, value, &why)) return false;
    if constexpr (NamedEnum<T>) {
      if (EnumName(value).empty()) {
        why = "is no member of its enumeration";
        return false;
      }
    }
    out = value;
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) {
      out = j.template get<T>();  // throws the usual type error
      return true;
    }
    out.clear();
    out.reserve(j.size());
    for (const auto& element : j) {
      typename T::value_type item{};
      if (!ReadValue(element, item, why)) return false;
      out.push_back(std::move(item));
    }
    return true;
  } else if constexpr (IsArray<T>::value) {
    if (!j.is_array() || j.size() < out.size()) {
      out = j.template get<T>();  // throws the usual type or range error
      return true;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (!ReadValue(j[i], out[i], why)) return false;
    }
    return true;
  } else if constexpr (IsPair<T>::value) {
    if (!j.is_array() || j.size() < 2) {
      out = j.template get<T>();  // throws the usual type or range error
      return true;
    }
    return ReadValue(j[0], out.first, why) && ReadValue(j[1], out.second, why);
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type value{};
    if (!ReadValue(j, value, why)) return false;
    out = std::move(value);
    return true;
  } else {
    out = j.template get<T>();
    return true;
  }
}

// One field of a record: the value under key, else the default's.
template <typename Json, typename T>
void ReadField(const Json& j, const char* record, const char* key, T& field, const T& fallback) {
  auto it = j.find(key);
  if (it == j.end()) {
    field = fallback;
    return;
  }
  std::string why;
  T value = fallback;
  if (ReadValue(*it, value, why)) {
    field = std::move(value);
  } else {
    field = fallback;
    engine::JsonReader::LogRefused(record, key, *it, why);
  }
}

template <typename Json>
void RequireObject(const Json& j, const char* record) {
  if (!j.is_object()) {
    throw nlohmann::detail::type_error::create(
        302, std::string("record ") + record + " must be an object, but is " + j.type_name(), &j);
  }
}

// The size bounds of a record type, when it declares them.
template <typename T>
void CheckLimits(const T& record) {
  if constexpr (requires { CheckRecordLimits(record); }) CheckRecordLimits(record);
}

}  // namespace framework::detail

#define LANESHIFT_JSON_RECORD_FROM(v1) \
  ::framework::detail::ReadField(nlohmann_json_j, nlohmann_json_record, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);

#define JSON_RECORD(Type, ...)                                                                                     \
  template <typename BasicJsonType,                                                                                \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>         \
  inline void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                       \
  }                                                                                                                \
  template <typename BasicJsonType,                                                                                \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>         \
  inline void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                             \
    const char* const nlohmann_json_record = #Type;                                                                \
    ::framework::detail::RequireObject(nlohmann_json_j, nlohmann_json_record);                                     \
    const Type nlohmann_json_default_obj{};                                                                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LANESHIFT_JSON_RECORD_FROM, __VA_ARGS__))                             \
    ::framework::detail::CheckLimits(nlohmann_json_t);                                                             \
  }

// Engine value types in data assets and records: colours as {"r","g","b","a"},
// vectors as {"x","y"[,"z"]}; missing channels keep their defaults.
namespace engine {
JSON_RECORD(Color, r, g, b, a)
JSON_RECORD(Vector2, x, y)
JSON_RECORD(Vector2Int, x, y)
JSON_RECORD(Vector3, x, y, z)
}  // namespace engine

// An optional field is null in JSON when empty.
namespace nlohmann {
template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.template get<T>();
    }
  }
};
}  // namespace nlohmann
