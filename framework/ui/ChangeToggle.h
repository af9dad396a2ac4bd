#pragma once
// ChangeToggle: the holder of a toggle built by CanvasConstructor::AddToggle. Its
// sliding mark "Flag" sits on the left half in green while the toggle is on and on
// the right half in red while it is off; every change is passed on to
// OnChangeEvent with the holder and the new state.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/events/SafeEvent.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace framework {

class ChangeToggle {
 public:
  static constexpr engine::Color kOnColor{150.0f / 255.0f, 220.0f / 255.0f, 160.0f / 255.0f, 1.0f};
  static constexpr engine::Color kOffColor{215.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};

  ChangeToggle(engine::Image* background, engine::Text* label, engine::Toggle* toggle);

  // Draws the state on the mark, then raises OnChangeEvent.
  void OnChange(bool isOn);

  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Toggle> toggle;
  SafeEvent<ChangeToggle*, bool> OnChangeEvent;
};

}  // namespace framework
