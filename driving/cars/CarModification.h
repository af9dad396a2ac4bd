#pragma once
// A car's upgrade table: lines of purchasable stages per kind of stat.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/JsonRecord.h"

namespace driving {

enum class CarModificationType : std::uint8_t { EnginePower = 0, BrakeForce = 1, MaxSpeed = 2, TurningSpeed = 3, Clearence = 4 };
enum class OperationType : std::uint8_t { Add = 0, Multiply = 1, Set = 2 };

}  // namespace driving

// Named, so that a stored number that is none of them is refused.
template <>
struct framework::EnumMembers<driving::CarModificationType> {
  static constexpr std::array<std::pair<driving::CarModificationType, std::string_view>, 5> list{{
      {driving::CarModificationType::EnginePower, "EnginePower"},
      {driving::CarModificationType::BrakeForce, "BrakeForce"},
      {driving::CarModificationType::MaxSpeed, "MaxSpeed"},
      {driving::CarModificationType::TurningSpeed, "TurningSpeed"},
      {driving::CarModificationType::Clearence, "Clearence"},
  }};
};
template <>
struct framework::EnumMembers<driving::OperationType> {
  static constexpr std::array<std::pair<driving::OperationType, std::string_view>, 3> list{{
      {driving::OperationType::Add, "Add"},
      {driving::OperationType::Multiply, "Multiply"},
      {driving::OperationType::Set, "Set"},
  }};
};

namespace driving {

// Sizes of an upgrade table: stage numbers are stored in a byte, and every line and
// stage is walked when a car's stats are worked out.
inline constexpr std::size_t kMaxModificationLines = 16;
inline constexpr std::size_t kMaxModificationStages = 32;

// One upgrade stage.
struct CarModification {
  int price = 0;
  bool m_canBePurchased = true;
  OperationType m_modifyType = OperationType::Add;
  float m_value = 0.0f;

  CarModification() = default;
  explicit CarModification(int price) : price(price) {}
  CarModification(int price, float value) : price(price), m_value(value) {}
  CarModification(int price, OperationType operation, float value) : price(price), m_modifyType(operation), m_value(value) {}
  CarModification(int price, bool canBePurchased, OperationType operation, float value)
      : price(price), m_canBePurchased(canBePurchased), m_modifyType(operation), m_value(value) {}

  bool canBePurchased() const { return m_canBePurchased; }
  // Add: value + base; Multiply: value x base; Set: value.
  float EvaluateValue(float base) const;
};
JSON_RECORD(CarModification, price, m_canBePurchased, m_modifyType, m_value)

// One upgrade line: the stages of one kind, first stage first.
class CarModificationEntry {
 public:
  CarModificationType m_type = CarModificationType::EnginePower;
  std::vector<CarModification> m_items;

  CarModificationEntry() = default;
  explicit CarModificationEntry(CarModificationType type) : m_type(type) {}
  CarModificationEntry(CarModificationType type, std::vector<CarModification> stages) : m_type(type), m_items(std::move(stages)) {}
  // One purchasable Add stage of value 0 per price.
  CarModificationEntry(CarModificationType type, const std::vector<int>& prices);

  CarModificationType type() const { return m_type; }
  int stageCount() const { return static_cast<int>(m_items.size()); }
  // False and a zeroed stage when the index is out of range.
  bool GetModification(int index, CarModification& modification) const;
};
JSON_RECORD(CarModificationEntry, m_type, m_items)
inline void CheckRecordLimits(const CarModificationEntry& entry) {
  engine::JsonReader::RequireAtMost(entry.m_items.size(), kMaxModificationStages, "m_items");
}

// A car's upgrade table (data asset).
class CarModificationConfig {
 public:
  std::string m_id;
  std::vector<CarModificationEntry> m_modifications;
  int m_idHash = 0;

  // Computes the hash; called when the asset is loaded.
  void Awake();
  int id() const { return m_idHash; }
  const std::string& stringId() const { return m_id; }
  int modificationsCount() const { return static_cast<int>(m_modifications.size()); }
  // The first line of the kind, or null.
  const CarModificationEntry* GetModificationEntry(CarModificationType type) const;
  const CarModificationEntry* GetModificationEntry(int index) const;
};
JSON_RECORD(CarModificationConfig, m_id, m_modifications)
inline void CheckRecordLimits(const CarModificationConfig& config) {
  engine::JsonReader::RequireAtMost(config.m_modifications.size(), kMaxModificationLines, "m_modifications");
}

}  // namespace driving
