/*
 * Converts rent options to and from JSON and answers whether a rent kind is switched off. Writing
 * and reading share the same field names, and a field that is null is read like one that is
 * missing.
 */
#include "economy/remoteconfig/RemoteRentOptions.h"

#include <algorithm>
#include <stdexcept>

#include "economy/remoteconfig/RemoteJson.h"
#include "engine/core/Debug.h"
#include "framework/utils/EnumMembers.h"

namespace economy {

RemoteRentOptions RemoteRentOptions::Default() { return RemoteRentOptions{true, {1, 7}, {}}; }

bool RemoteRentOptions::IsTypeDisabled(RentType type) const {
  return std::find(m_disabledTypes.begin(), m_disabledTypes.end(), type) != m_disabledTypes.end();
}

void to_json(nlohmann::json& j, const RemoteRentOptions& options) {
  // Starting from an array keeps an empty list as [] instead of null.
  nlohmann::json types = nlohmann::json::array();
  for (RentType type : options.m_disabledTypes) types.push_back(static_cast<int>(type));
  j = nlohmann::json{{"available", options.available},
                     {"dayBounds", {{"x", options.dayBounds.x}, {"y", options.dayBounds.y}}},
                     {"m_disabledTypes", types}};
}

void from_json(const nlohmann::json& j, RemoteRentOptions& options) {
  // Filled apart from the caller's object, so a field that throws leaves options as it was.
  RemoteRentOptions read;
  read.available = RemoteJson::Bool(j, "available", false);
  if (auto bounds = j.find("dayBounds"); bounds != j.end() && !bounds->is_null()) {
    read.dayBounds = {RemoteJson::Int32(*bounds, "x", 0), RemoteJson::Int32(*bounds, "y", 0)};
  }
  if (auto types = j.find("m_disabledTypes"); types != j.end() && !types->is_null()) {
    if (!types->is_array()) throw std::invalid_argument("m_disabledTypes is not an array");
    for (const auto& entry : *types) {
      int number = RemoteJson::AsInt32(entry, "a disabled rent type");
      auto type = static_cast<RentType>(number);
      // A number without a listed name is skipped and the rest still count: [2, 9] keeps Maps and
      // logs 9.
      if (framework::EnumName(type).empty()) {
        engine::Debug::LogWarning(engine::Str("[RC] Rent options: ", number, " is no rent type; ignored."));
        continue;
      }
      read.m_disabledTypes.push_back(type);
    }
  }
  options = std::move(read);
}

}  // namespace economy
