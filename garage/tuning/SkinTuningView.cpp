/*
 * Builds the row of skin buttons once in Awake and afterwards addresses them by position. The
 * index methods go through ViewAt, which turns a position outside the row into null, and callers
 * then do nothing or highlight the no-skin button. Text and toggle setters skip elements that
 * aren't set.
 */
#include "garage/tuning/SkinTuningView.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "garage/tuning/SkinView.h"

namespace garage {

void SkinTuningView::Awake() {
  for (int i = 0; i < m_bufferSize; ++i) {
    // Without a holder the buttons go under this view's own transform. A null result adds no slot,
    // so the row can be shorter than m_bufferSize, and without a template it stays empty.
    if (SkinView* view = CreateView(m_viewTemplate, m_skinHolder ? m_skinHolder.Get() : transform())) {
      view->gameObject()->SetActive(false);  // shown per skin of the car dressed
      m_viewInstances.emplace_back(view);
    }
  }
}

SkinView* SkinTuningView::CreateView(const ViewTemplate& viewTemplate, engine::Transform* parent) const {
  return viewTemplate ? viewTemplate(parent) : nullptr;
}

SkinView* SkinTuningView::ViewAt(int index) const {
  if (index < 0 || index >= viewInstanceCount()) return nullptr;
  return m_viewInstances[static_cast<std::size_t>(index)].Get();
}

int SkinTuningView::ValidateIndex(int index) const {
  // With 16 buttons, 20 becomes 15 and -3 becomes 0. An empty row is handled apart because its
  // upper bound would be -1.
  return viewInstanceCount() == 0 ? 0 : engine::Mathf::Clamp(index, 0, viewInstanceCount() - 1);
}

void SkinTuningView::Highlight(SkinView* view, bool active) const {
  if (!view) return;
  view->SetBackgroundColor(active ? m_activeColor : m_inactiveColor);
  const float scale = active ? m_activeScale : 1.0f;
  // The scale is set outright, not multiplied, so highlighting the same button again doesn't
  // enlarge it further.
  view->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void SkinTuningView::SelectSkinView(int index) {
  SkinView* selected = ViewAt(index);
  // Each button is repainted, which clears the old highlight without remembering it. For -1,
  // selected is null and the no-skin button takes the highlight.
  for (const auto& view : m_viewInstances) Highlight(view.Get(), view.Get() == selected && selected);
  Highlight(m_defaultView.Get(), !selected);
}

void SkinTuningView::SetSkinViewState(int index, bool shown) {
  if (SkinView* view = ViewAt(index)) view->gameObject()->SetActive(shown);
}

void SkinTuningView::SetSkinViewSprite(int index, std::shared_ptr<engine::Sprite> sprite) {
  if (SkinView* view = ViewAt(index)) view->SetSprite(std::move(sprite));
}

void SkinTuningView::AddSkinViewEvent(int index, const engine::Action<>& action) {
  if (SkinView* view = ViewAt(index)) view->AddEvent(action);
}

void SkinTuningView::RemoveSkinViewEvent(int index, const engine::Action<>& action) {
  if (SkinView* view = ViewAt(index)) view->RemoveEvent(action);
}

void SkinTuningView::SetUseSkinColorsToggleState(bool shown) {
  if (engine::Toggle* toggle = m_useSkinColorsToggle.Get()) toggle->gameObject()->SetActive(shown);
}

void SkinTuningView::SetUseSkinColorsToggleValue(bool on) {
  if (engine::Toggle* toggle = m_useSkinColorsToggle.Get()) toggle->SetIsOnWithoutNotify(on);
}

void SkinTuningView::SetPriceText(const std::string& text) {
  if (engine::Text* label = m_priceText.Get()) label->SetText(text);
}

void SkinTuningView::SetSkinNameText(const std::string& text) {
  if (engine::Text* label = m_skinNameText.Get()) label->SetText(text);
}

}  // namespace garage
