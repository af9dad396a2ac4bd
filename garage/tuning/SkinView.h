#pragma once
// SkinView: one skin button of the skin screen: the thumbnail, the background that
// marks the highlighted button, and the button.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace garage {

class SkinView : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> m_image;
  engine::Ref<engine::Image> m_background;
  engine::Ref<engine::Button> m_button;

  // None hides the thumbnail image.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetBackgroundColor(const engine::Color& colour);
  void AddEvent(const engine::Action<>& action);
  void RemoveEvent(const engine::Action<>& action);
};

}  // namespace garage
