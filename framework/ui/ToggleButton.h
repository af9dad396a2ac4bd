#pragma once
// ToggleButton: base of components that act on the toggle on their object:
// OnValueChanged hears each change. An animation on the object runs in real time;
// with center_pivot the pivot moves to the centre (the element stays in place).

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

  // Sets the toggle, which then tells OnValueChanged.
  void SetToggle(bool value);

  void Awake() override;

 protected:
  virtual void OnValueChanged(bool value) = 0;

 private:
  void Changed(bool value) { OnValueChanged(value); }
};

}  // namespace framework
