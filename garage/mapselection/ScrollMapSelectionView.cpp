/*
 * Keeps the circular list and the map handler on the same map. A tap only asks the list to scroll;
 * the centre change that the list reports is what moves the handler's selection, with the content
 * id translated to a scene name through the items. CentreShownMap has to finish first: until it
 * sets m_ready, centre changes are ignored, so the list's starting position can't replace the
 * restored map. Subscriptions follow the enabled state through Listen.
 */
#include "garage/mapselection/ScrollMapSelectionView.h"

#include <string>

#include "driving/maps/MapConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CircularSnapList.h"
#include "engine/ui/SnapListBox.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/mapselection/ScrollMapSelectionItem.h"

namespace garage {

void ScrollMapSelectionView::Start() { StartRoutine(CentreShownMap()); }

engine::Routine ScrollMapSelectionView::CentreShownMap() {
  // m_ready stays false through both waits, so centre changes raised in these frames don't reach
  // the handler.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  // The list opens on the map the chooser restored, not on its first item.
  MapSelectionHandler* handler = _mapSelectionHandler.Get();
  const auto shown = handler ? handler->GetShownMap() : nullptr;
  ScrollMapSelectionItem* item = shown ? ItemOf(shown->sceneName()) : nullptr;
  // With no shown map, or none of the items holding it, the first item is centred and its map
  // becomes the handler's selection below.
  if (!item && !_scrollMapSelectionItems.empty()) item = _scrollMapSelectionItems.front().Get();
  if (!item || !item->ListBox() || !_snapScrolling) {
    // Needed on this exit too, or later centre changes would be ignored for good.
    m_ready = true;
    co_return;
  }
  // m_ready is still false here, so a centre change raised inside this call is dropped; the
  // handler is told explicitly afterwards.
  _snapScrolling->SelectContentId(item->ListBox()->ContentId(), true);
  m_ready = true;
  if (handler && item->MapConfig()) handler->MoveSelectionTo(item->MapConfig()->sceneName());
}

ScrollMapSelectionItem* ScrollMapSelectionView::ItemOf(const std::string& sceneName) const {
  for (const auto& ref : _scrollMapSelectionItems) {
    ScrollMapSelectionItem* item = ref.Get();
    if (item && item->MapConfig() && item->MapConfig()->sceneName() == sceneName) return item;
  }
  return nullptr;
}

void ScrollMapSelectionView::Listen(bool on) {
  // A second call with the same state stops here; otherwise enabling twice would add the handlers
  // twice.
  if (on == m_listening) return;
  const auto centred = engine::Action<int>::Bind(this, &ScrollMapSelectionView::OnCenteredContentChanged);
  const auto pressed = engine::Action<ScrollMapSelectionItem*>::Bind(this, &ScrollMapSelectionView::OnItemPressed);
  if (engine::CircularSnapList* list = _snapScrolling.Get()) {
    if (on) {
      list->onCenteredContentChanged += centred;
    } else {
      list->onCenteredContentChanged -= centred;
    }
  }
  // Walks the items present at this moment: one added while listening gets no tap handler until
  // the view is disabled and enabled again.
  for (const auto& ref : _scrollMapSelectionItems) {
    if (ScrollMapSelectionItem* item = ref.Get()) {
      if (on) {
        item->OnButtonPressed += pressed;
      } else {
        item->OnButtonPressed -= pressed;
      }
    }
  }
  m_listening = on;
}

void ScrollMapSelectionView::OnEnable() { Listen(true); }

void ScrollMapSelectionView::OnDisable() { Listen(false); }

void ScrollMapSelectionView::OnItemPressed(ScrollMapSelectionItem* item) {
  if (!item || !item->ListBox() || !_snapScrolling) return;
  // Only scrolls. The handler learns of the new map from OnCenteredContentChanged.
  _snapScrolling->SelectContentId(item->ListBox()->ContentId());
  engine::Debug::Log(item->gameObject()->Name());
}

void ScrollMapSelectionView::OnCenteredContentChanged(int contentId) {
  MapSelectionHandler* handler = _mapSelectionHandler.Get();
  if (!handler || !m_ready) return;
  for (const auto& ref : _scrollMapSelectionItems) {
    ScrollMapSelectionItem* item = ref.Get();
    if (item && item->ListBox() && item->ListBox()->ContentId() == contentId) {
      if (item->MapConfig()) handler->MoveSelectionTo(item->MapConfig()->sceneName());
      return;
    }
  }
}

int ScrollMapSelectionView::GetCenteredIndex() const {
  // This is the box's content id, not a position in _scrollMapSelectionItems, so it must be
  // matched against ContentId().
  const engine::SnapListBox* box = _snapScrolling ? _snapScrolling->CenteredBox() : nullptr;
  return box ? box->ContentId() : -1;
}

void ScrollMapSelectionView::UpdateItems() {
  for (const auto& ref : _scrollMapSelectionItems) {
    ScrollMapSelectionItem* item = ref.Get();
    if (!item) continue;
    const driving::MapConfig* map = item->MapConfig().get();
    // An item without a map shows its closed picture.
    item->UpdateView(map && MapSelectionHandler::IsUsable(*map));
  }
}

}  // namespace garage
