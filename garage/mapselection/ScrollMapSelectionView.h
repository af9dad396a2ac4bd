#pragma once
// ScrollMapSelectionView: the map chooser's circular list. Two frames after it starts
// it centres the map the chooser shows (the restored choice) and from then on shows
// the map of the item that comes to the centre; tapping an item scrolls it there.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CircularSnapList;
}

namespace garage {

class MapSelectionHandler;
class ScrollMapSelectionItem;

class ScrollMapSelectionView : public engine::Behaviour {
 public:
  engine::Ref<engine::CircularSnapList> _snapScrolling;
  engine::Ref<MapSelectionHandler> _mapSelectionHandler;
  std::vector<engine::Ref<ScrollMapSelectionItem>> _scrollMapSelectionItems;

  // The list-box id of the centred item; -1 without one.
  int GetCenteredIndex() const;
  // Every item shows whether its map is usable.
  void UpdateItems();
  // The item showing a map, by scene name; none when no item has it.
  ScrollMapSelectionItem* ItemOf(const std::string& sceneName) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CentreShownMap();
  void OnCenteredContentChanged(int contentId);
  void OnItemPressed(ScrollMapSelectionItem* item);
  void Listen(bool on);

  bool m_listening = false;
  // Centre changes count once the restored map is centred.
  bool m_ready = false;
};

}  // namespace garage
