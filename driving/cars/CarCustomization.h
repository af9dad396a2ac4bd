#pragma once
// A car's customisation table and its skins (data assets).
//
// Remote-content references are kept as content keys (strings); loading them is
// the remote content module's job.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/data/JsonRecord.h"

namespace driving {

// A sprite and model pair of remote content.
struct SpriteModelData {
  std::string m_spriteReference;
  std::string m_modelReference;
};
JSON_RECORD(SpriteModelData, m_spriteReference, m_modelReference)

struct CarCustomization {
  int price = 0;
  SpriteModelData m_data;
};
JSON_RECORD(CarCustomization, price, m_data)

class CarSkin {
 public:
  std::string m_id;
  std::string m_displayName;
  int m_price = 0;
  int m_rentPrice = 0;
  std::string m_skinReference;         // body texture
  std::string m_skinPreviewReference;  // preview sprite
  bool m_overrideColors = false;
  engine::Color m_mainColor{1, 1, 1, 1};
  engine::Color m_secondaryColor{0.5f, 0.5f, 0.5f, 1};
  int m_idHash = 0;

  void Awake();
  int id() const { return m_idHash; }
  const std::string& stringId() const { return m_id; }
  const std::string& displayName() const { return m_displayName; }
  int buyPrice() const { return m_price; }
  int rentPrice() const { return m_rentPrice; }
  bool canBeRented() const { return m_rentPrice > 0; }
  const std::string& skinReference() const { return m_skinReference; }
  const std::string& skinPreviewReference() const { return m_skinPreviewReference; }
  bool overrideColors() const { return m_overrideColors; }
  const engine::Color& mainColor() const { return m_mainColor; }
  const engine::Color& secondaryColor() const { return m_secondaryColor; }
  void SetPrice(int price) { m_price = price; }
  void SetRentPrice(int price) { m_rentPrice = price; }
};
JSON_RECORD(CarSkin, m_id, m_displayName, m_price, m_rentPrice, m_skinReference, m_skinPreviewReference,
            m_overrideColors, m_mainColor, m_secondaryColor)

class CarCustomizationConfig {
 public:
  std::string m_id;
  std::vector<CarCustomization> m_items;
  std::vector<CarSkin> m_skins;
  int m_idHash = 0;

  // Recomputes this table's hash and its skins' hashes.
  void UpdateHash();
  int id() const { return m_idHash; }
  const std::string& stringId() const { return m_id; }
  int customizationCount() const { return static_cast<int>(m_items.size()); }
  int skinCount() const { return static_cast<int>(m_skins.size()); }

  bool GetCustomization(int index, CarCustomization& customization) const;
  bool GetSkin(int index, CarSkin& skin) const;
  // By id, first match in list order; an empty or unknown id gives false (index -1).
  bool GetSkin(const std::string& skinId, CarSkin& skin) const;
  bool GetSkin(const std::string& skinId, CarSkin& skin, int& index) const;
};
JSON_RECORD(CarCustomizationConfig, m_id, m_items, m_skins)
inline void CheckRecordLimits(const CarCustomizationConfig& config) {
  engine::JsonReader::RequireAtMost(config.m_items.size(), 256, "m_items");
  engine::JsonReader::RequireAtMost(config.m_skins.size(), 256, "m_skins");
}

}  // namespace driving
