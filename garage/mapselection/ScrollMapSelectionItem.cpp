/*
 * Passes its button's click on as OnButtonPressed with the item itself, from Awake to OnDestroy,
 * and swaps the open and closed pictures.
 */
#include "garage/mapselection/ScrollMapSelectionItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapListBox.h"

namespace garage {

void ScrollMapSelectionItem::Awake() {
  // Both lookups come before the subscription, which needs the button.
  if (!_button) _button = gameObject()->GetComponent<engine::Button>();
  if (!_listBox) _listBox = gameObject()->GetComponent<engine::SnapListBox>();
  if (engine::Button* button = _button.Get()) button->onClick += engine::Action<>::Bind(this, &ScrollMapSelectionItem::OnClick);
}

void ScrollMapSelectionItem::OnDestroy() {
  // Binds the same object and method as Awake, so the removal matches that subscription and the
  // button keeps no handler to a destroyed item.
  if (engine::Button* button = _button.Get()) button->onClick -= engine::Action<>::Bind(this, &ScrollMapSelectionItem::OnClick);
}

void ScrollMapSelectionItem::UpdateView(bool usable) {
  if (engine::Image* open = _imageOpen.Get()) open->gameObject()->SetActive(usable);
  if (engine::Image* closed = _imageClosed.Get()) closed->gameObject()->SetActive(!usable);
}

}  // namespace garage
