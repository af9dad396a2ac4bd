#pragma once
// JSON_RECORD(Type, field...): gives a record type its JSON form. Keys are the field
// names as written (a leading m_ kept), in declaration order; keys missing from
// stored text leave those fields at the type's defaults. Works with nlohmann::json
// and nlohmann::ordered_json (JsonData writes records in declaration order).
//
//   struct MapRecordsSaveData { int m_bestScore = 0; float m_maxDrift = 0; };
//   JSON_RECORD(MapRecordsSaveData, m_bestScore, m_maxDrift)

#include <nlohmann/json.hpp>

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
