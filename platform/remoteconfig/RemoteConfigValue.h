#pragma once
// RemoteConfigValue: one value of the remote configuration, read as the caller needs
// it. Conversions that do not fit throw std::invalid_argument (or std::out_of_range).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class RemoteConfigValue {
 public:
  explicit RemoteConfigValue(nlohmann::json value) : value_(std::move(value)) {}

  // Texts as they are; any other value as its compact JSON text.
  std::string AsString() const;
  // Booleans, and the texts "true"/"false" (any case), "1"/"0".
  bool AsBool() const;
  // Whole numbers, and texts holding a decimal whole number.
  std::int64_t AsLong() const;
  const nlohmann::json& Raw() const { return value_; }

 private:
  nlohmann::json value_;
};

}  // namespace platform
