#pragma once
// SliderToggle: a two-way switch drawn from a slider: above 0.5 it shows toggleLeft
// and hides toggleRight, otherwise (0.5 included) the other way round.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace garage {

class SliderToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::GameObject> toggleLeft;
  engine::Ref<engine::GameObject> toggleRight;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnValueChanged(float value);
};

}  // namespace garage
