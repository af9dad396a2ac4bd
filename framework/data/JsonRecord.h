#pragma once
// JSON_RECORD(Type, field...): gives a record type its JSON form. Keys are the field
// names as written (a leading m_ kept), in declaration order; keys missing from
// stored text leave those fields at the type's defaults. Works with nlohmann::json
// and nlohmann::ordered_json (JsonData writes records in declaration order).
//
//   struct MapRecordsSaveData { int m_bestScore = 0; float m_maxDrift = 0; };
//   JSON_RECORD(MapRecordsSaveData, m_bestScore, m_maxDrift)

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

#define JSON_RECORD(Type, ...)                                                                                     \
  template <typename BasicJsonType,                                                                                \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>         \
  inline void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                       \
  }                                                                                                                \
  template <typename BasicJsonType,                                                                                \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>         \
  inline void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                             \
    const Type nlohmann_json_default_obj{};                                                                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))                        \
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
