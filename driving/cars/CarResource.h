#pragma once
// CarResource: a catalogue entry joining a car's configuration, upgrade and
// customisation tables with its model references. Shipped as one data asset per
// car under assets/Cars/ with the three tables nested.

#include <memory>
#include <string>

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarCustomization.h"
#include "driving/cars/CarModification.h"

namespace driving {

class CarResource {
 public:
  std::string m_id;
  bool m_enabledByDefault = true;
  CarConfig m_config;
  CarModificationConfig m_modificationConfig;
  CarCustomizationConfig m_customizationConfig;
  std::string m_previewTemplateReference;      // garage model
  std::string m_playerTemplateReference;       // ride model
  std::string m_multiplayerTemplateReference;  // networked ride model
  std::string m_previewIcon;
  int m_idHash = 0;

  // Loads a car's data asset and wakes it (hashes). A car whose stats the ride
  // cannot use is refused with an error naming the car and the field.
  static std::shared_ptr<CarResource> Load(const std::string& assetPath);
  void Awake();

  int id() const { return m_idHash; }
  const std::string& stringId() const { return m_id; }
  bool enabledByDefault() const { return m_enabledByDefault; }
  const CarConfig& config() const { return m_config; }
  CarConfig& config() { return m_config; }
  const CarModificationConfig& modificationConfig() const { return m_modificationConfig; }
  const CarCustomizationConfig& customizationConfig() const { return m_customizationConfig; }
  CarCustomizationConfig& customizationConfig() { return m_customizationConfig; }
  const std::string& previewTemplateReference() const { return m_previewTemplateReference; }
  const std::string& playerTemplateReference() const { return m_playerTemplateReference; }
  const std::string& multiplayerTemplateReference() const { return m_multiplayerTemplateReference; }
  const std::string& PreviewIcon() const { return m_previewIcon; }
};
JSON_RECORD(CarResource, m_id, m_enabledByDefault, m_config, m_modificationConfig, m_customizationConfig,
            m_previewTemplateReference, m_playerTemplateReference, m_multiplayerTemplateReference, m_previewIcon)

}  // namespace driving
