#pragma once
// ScrollMapSelectionItem: one item of the map chooser's circular list: its map, its
// open and closed pictures (open while the map is usable), its button and the list's
// box carrying its content id. It finds its button and box on its own object when
// they are not given.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SnapListBox;
}  // namespace engine

namespace driving {
class MapConfig;
}

namespace garage {

class ScrollMapSelectionItem : public engine::Behaviour {
 public:
  engine::Event<ScrollMapSelectionItem*> OnButtonPressed;
  engine::Ref<engine::Image> _imageOpen;
  engine::Ref<engine::Image> _imageClosed;
  std::shared_ptr<driving::MapConfig> _mapConfig;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::SnapListBox> _listBox;

  engine::SnapListBox* ListBox() const { return _listBox.Get(); }
  const std::shared_ptr<driving::MapConfig>& MapConfig() const { return _mapConfig; }

  // The open picture for a usable map, the closed one otherwise.
  void UpdateView(bool usable);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick() { OnButtonPressed.Invoke(this); }
};

}  // namespace garage
