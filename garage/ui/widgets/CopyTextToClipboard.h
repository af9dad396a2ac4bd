#pragma once
// CopyTextToClipboard: a tap copies the text of a field to the system clipboard (a
// room code, a player id).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Text;
}

namespace garage {

class CopyTextToClipboard : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Text> clipboardTextField;

  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace garage
