#pragma once
// PreviewCar: the garage's car, the component at the root of the template
// "Preview/" + car id: the car's definition, its exterior and interior models, the
// interior camera anchor and the materials the paint shop recolours. The car
// interior view is the ScreenView on the same object.

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarCustomization.h"
#include "driving/cars/CarModification.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Material;
}

namespace garage {

class PreviewCar : public engine::Behaviour {
 public:
  driving::CarConfig m_config;
  driving::CarCustomizationConfig m_customizationConfig;
  driving::CarModificationConfig m_modificationConfig;
  engine::Ref<engine::GameObject> m_carExteriourHolder;
  engine::Ref<engine::GameObject> m_carInteriourHolder;
  engine::Ref<engine::Transform> m_interiourCamHolder;
  std::shared_ptr<engine::Material> m_carPaintMaterial, m_wheelPaintMaterial, m_interiourPaintMaterial;
  engine::Ref<engine::Transform> m_extBody;

  const driving::CarConfig& config() const { return m_config; }
  const driving::CarCustomizationConfig& customizationConfig() const { return m_customizationConfig; }
  const driving::CarModificationConfig& modificationConfig() const { return m_modificationConfig; }
  engine::GameObject* carExteriourHolder() const { return m_carExteriourHolder.Get(); }
  engine::GameObject* carInteriourHolder() const { return m_carInteriourHolder.Get(); }
  engine::Transform* interiourCamHolder() const { return m_interiourCamHolder.Get(); }
  engine::Transform* extBody() const { return m_extBody.Get(); }
};

}  // namespace garage
