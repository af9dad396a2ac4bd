#pragma once
// TextHoverTintColor: a text that takes `highlighted` while the pointer is over its
// element and `normal` when it leaves.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Text;
}

namespace garage {

class TextHoverTintColor : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Text> text;
  engine::Color normal = engine::Color::White();
  engine::Color highlighted = engine::Color::White();

  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
};

}  // namespace garage
