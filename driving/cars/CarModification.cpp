/*
 * Holds the rules of a car's upgrade table: finding a line by kind or position, reading one of its
 * stages and applying that stage to a base stat.
 */
#include "driving/cars/CarModification.h"

#include "driving/cars/CarIds.h"

namespace driving {

// With m_value 1.5 and base 200, Add gives 201.5, Multiply 300 and Set 1.5.
float CarModification::EvaluateValue(float base) const {
  switch (m_modifyType) {
    case OperationType::Add: return m_value + base;
    case OperationType::Multiply: return m_value * base;
    case OperationType::Set: return m_value;
  }
  return base;
}

CarModificationEntry::CarModificationEntry(CarModificationType type, const std::vector<int>& prices) : m_type(type) {
  for (int price : prices) m_items.emplace_back(price);
}

bool CarModificationEntry::GetModification(int index, CarModification& modification) const {
  if (index < 0 || index >= stageCount()) {
    // The fallback stage cannot be purchased, unlike a default-built one.
    modification = CarModification(0, false, OperationType::Add, 0.0f);
    return false;
  }
  modification = m_items[static_cast<std::size_t>(index)];
  return true;
}

void CarModificationConfig::Awake() {
  if (!m_id.empty()) m_idHash = StringToId(m_id);
}

const CarModificationEntry* CarModificationConfig::GetModificationEntry(CarModificationType type) const {
  for (auto& entry : m_modifications) {
    // The pointer refers into m_modifications, so it must not be kept once that vector changes.
    if (entry.m_type == type) return &entry;
  }
  return nullptr;
}

const CarModificationEntry* CarModificationConfig::GetModificationEntry(int index) const {
  if (index < 0 || index >= modificationsCount()) return nullptr;
  return &m_modifications[static_cast<std::size_t>(index)];
}

}  // namespace driving
