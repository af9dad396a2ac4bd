/*
 * Forwards the sprite, colour and click handlers to the widgets of one skin button; a widget
 * reference that resolves to null turns its call into a no-op.
 */
#include "garage/tuning/SkinView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace garage {

void SkinView::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  engine::Image* image = m_image.Get();
  if (!image) return;
  // The null test has to come before the move below, which may leave sprite empty.
  image->gameObject()->SetActive(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}

void SkinView::SetBackgroundColor(const engine::Color& colour) {
  if (engine::Image* background = m_background.Get()) background->SetColor(colour);
}

void SkinView::AddEvent(const engine::Action<>& action) {
  if (engine::Button* button = m_button.Get()) button->onClick += action;
}

void SkinView::RemoveEvent(const engine::Action<>& action) {
  if (engine::Button* button = m_button.Get()) button->onClick -= action;
}

}  // namespace garage
