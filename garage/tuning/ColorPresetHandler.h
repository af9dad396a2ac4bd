#pragma once
// ColorPresetHandler: the paint screen's colour presets. When it wakes it makes
// m_defaultBufferSize preset buttons (hidden) from its template under m_viewHolder;
// Initialize shows one per preset of the car, up to that many, and hides the preset
// panel of a car without presets. Tapping a preset tweens the body paint and the
// attenuation to it.

#include <functional>
#include <optional>
#include <vector>

#include "driving/cars/CarConfig.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace garage {

class ColorPresetView;
class PaintingTuningHandler;
class PreviewCar;

class ColorPresetHandler : public engine::Behaviour {
 public:
  // Makes one preset button under the parent.
  using ViewTemplate = std::function<ColorPresetView*(engine::Transform* parent)>;

  ViewTemplate m_viewTemplate;
  engine::Ref<engine::Transform> m_viewHolder;
  engine::Ref<engine::GameObject> m_holder;
  int m_defaultBufferSize = 16;
  engine::Ref<PaintingTuningHandler> m_paintingTuningHandler;

  void Initialize(PreviewCar* car);
  void ApplyPreset(int index);
  const std::vector<engine::Ref<ColorPresetView>>& Views() const { return m_views; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<ColorPresetView>> m_views;
  std::vector<engine::Action<>> m_viewActions;
  std::optional<driving::CarConfig> m_currentConfig;
};

}  // namespace garage
