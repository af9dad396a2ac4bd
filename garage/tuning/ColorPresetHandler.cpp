/*
 * Builds a fixed pool of preset buttons and reuses it for each car. Awake creates the buttons,
 * Initialize shows and colours them from the car's configuration, and a tap runs ApplyPreset,
 * which hands both colours to the painting handler. Initialize has to follow Awake, since it fills
 * the buttons Awake made.
 */
#include "garage/tuning/ColorPresetHandler.h"

#include <algorithm>

#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/ColorPresetView.h"
#include "garage/tuning/PaintingTuningHandler.h"

namespace garage {

void ColorPresetHandler::Awake() {
  if (!m_viewTemplate) return;
  engine::Ref<ColorPresetHandler> self(this);
  for (int i = 0; i < m_defaultBufferSize; ++i) {
    ColorPresetView* view = m_viewTemplate(m_viewHolder ? m_viewHolder.Get() : transform());
    if (!view) continue;
    view->gameObject()->SetActive(false);
    engine::Action<> action([self, i] {
      if (self) self->ApplyPreset(i);
    });
    view->AddAction(action);
    // Both lists grow together, so OnDestroy can remove from each view the action it was given.
    m_views.emplace_back(view);
    m_viewActions.push_back(std::move(action));
  }
}

void ColorPresetHandler::OnDestroy() {
  for (std::size_t i = 0; i < m_views.size(); ++i) {
    if (ColorPresetView* view = m_views[i].Get()) view->RemoveAction(m_viewActions[i]);
  }
  m_viewActions.clear();
}

void ColorPresetHandler::Initialize(PreviewCar* car) {
  if (!car) return;
  m_currentConfig = car->config();
  // A car with 20 presets and a pool of 16 buttons is limited to its first 16.
  const int count = std::min(m_currentConfig->colorPresetCount(), static_cast<int>(m_views.size()));
  for (int i = 0; i < static_cast<int>(m_views.size()); ++i) {
    ColorPresetView* view = m_views[static_cast<std::size_t>(i)].Get();
    if (!view) continue;
    driving::CarPaintColorPreset preset;
    const bool shown = i < count && m_currentConfig->GetColorPreset(i, preset);
    view->gameObject()->SetActive(shown);
    if (!shown) continue;
    view->SetColor(preset.main);
    view->SetSecondaryColor(preset.attenuation);
  }
  if (m_holder) m_holder->SetActive(count >= 1);
}

// Reads the preset from the stored configuration, so it needs no car; before Initialize, or for an
// index without a preset, it does nothing.
void ColorPresetHandler::ApplyPreset(int index) {
  if (!m_currentConfig) return;
  driving::CarPaintColorPreset preset;
  if (!m_currentConfig->GetColorPreset(index, preset)) return;
  PaintingTuningHandler* painting = m_paintingTuningHandler.Get();
  if (!painting) return;
  painting->SetPaintColorWithAnimation(preset.main);
  painting->SetAttenuationColorWithAnimation(preset.attenuation);
}

}  // namespace garage
