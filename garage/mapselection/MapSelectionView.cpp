/*
 * Writes the chooser's picture, records block and labels, each through a reference that is tested
 * first.
 */
#include "garage/mapselection/MapSelectionView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace garage {

void MapSelectionView::SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite) {
  engine::Image* image = m_backgroundImage.Get();
  if (!image) return;
  // Tested before the next line moves the pointer away, after which sprite would be null.
  image->SetEnabled(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}

void MapSelectionView::SetRecordsState(bool on) {
  if (engine::Transform* holder = m_recordsHolder.Get()) holder->gameObject()->SetActive(on);
}

void MapSelectionView::SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace garage
