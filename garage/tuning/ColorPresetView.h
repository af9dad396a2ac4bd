#pragma once
// ColorPresetView: one colour preset button of the paint screen. Its image draws with
// a private copy of its material (made when it wakes, dropped with it), whose main
// colour is the preset's body paint and whose "_SecondaryColor" is its attenuation.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Material;
}  // namespace engine

namespace garage {

class ColorPresetView : public engine::Behaviour {
 public:
  static constexpr const char* c_SecondaryColorPropName = "_SecondaryColor";

  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::Image> m_image;

  const std::shared_ptr<engine::Material>& Material() const { return m_material; }
  void SetColor(const engine::Color& colour);
  void SetSecondaryColor(const engine::Color& colour);
  void AddAction(const engine::Action<>& action);
  void RemoveAction(const engine::Action<>& action);

  void Awake() override;
  void OnDestroy() override;

 private:
  // Also made on first use, for a view set up after it woke.
  void EnsureMaterial();

  std::shared_ptr<engine::Material> m_material;
};

}  // namespace garage
