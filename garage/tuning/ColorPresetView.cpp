/*
 * Colours one preset button and passes its taps on. The setters call EnsureMaterial first, so they
 * work before or after Awake as long as an image is set.
 */
#include "garage/tuning/ColorPresetView.h"

#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace garage {

void ColorPresetView::Awake() { EnsureMaterial(); }

void ColorPresetView::EnsureMaterial() {
  engine::Image* image = m_image.Get();
  if (m_material || !image) return;
  // Copied, since colouring a material shared with other images would recolour them too.
  m_material = image->material() ? std::make_shared<engine::Material>(*image->material())
                                 : std::make_shared<engine::Material>("UI");
  image->SetMaterial(m_material);
}

void ColorPresetView::OnDestroy() {
  // Cleared only while the image still holds this view's copy, so a material set since by other
  // code stays.
  if (engine::Image* image = m_image.Get(); image && image->material() == m_material) image->SetMaterial(nullptr);
  m_material.reset();
}

void ColorPresetView::SetColor(const engine::Color& colour) {
  EnsureMaterial();
  if (m_material) m_material->SetMainColor(colour);
}

void ColorPresetView::SetSecondaryColor(const engine::Color& colour) {
  EnsureMaterial();
  if (m_material) m_material->SetColor(c_SecondaryColorPropName, colour);
}

void ColorPresetView::AddAction(const engine::Action<>& action) {
  if (engine::Button* button = m_button.Get()) button->onClick += action;
}

// Expects the same action that AddAction received.
void ColorPresetView::RemoveAction(const engine::Action<>& action) {
  if (engine::Button* button = m_button.Get()) button->onClick -= action;
}

}  // namespace garage
