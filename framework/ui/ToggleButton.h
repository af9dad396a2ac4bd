#pragma once
// ToggleButton: the base of the framework's toggles. It takes the toggle and the layout
// rectangle of its object when it wakes, listens for the toggle's changes, lets an
// interface animator on the object run in real time and, with center_pivot, moves the
// pivot to the centre without moving the element.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

namespace framework {

class ToggleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::RectTransform> rectTransform;
  bool center_pivot = true;

  void Awake() override;
  // Sets the toggle's state, which tells OnValueChanged through the toggle.
  void SetToggle(bool value);

 protected:
  virtual void OnValueChanged(bool value) = 0;

 private:
  void ToggleChanged(bool value) { OnValueChanged(value); }
};

}  // namespace framework
