#pragma once
// ButtonClickHandler: base of components that act on the click of the button on
// their object: OnButtonClick runs on each click. An animation on the object runs in
// real time, so it plays while the game is paused; with center_pivot the pivot moves
// to the centre (the element stays where it is).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace framework {

class ButtonClickHandler : public engine::Behaviour {
 public:
  bool center_pivot = true;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;

 protected:
  virtual void OnButtonClick() = 0;

 private:
  void Clicked() { OnButtonClick(); }
};

}  // namespace framework
