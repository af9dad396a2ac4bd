#pragma once
// DebugButtonRemoveTraffic: hides and shows the traffic cars. The first press (or any
// press while its list is empty) takes every traffic car of the scene; each press
// flips them all. Cars made later are not switched. Label "Traffic: True"/"Traffic: False".

#include <vector>

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace engine {
class Text;
}
namespace driving {
class Bot;
}

namespace devtools {

class DebugButtonRemoveTraffic : public garage::UIButtonBase {
 public:
  std::vector<engine::Ref<driving::Bot>> _bots;
  bool _enabled = true;
  engine::Ref<engine::Text> _text;

  void Start() override;

 protected:
  void ButtonPressed() override;

 private:
  void ShowLabel();
};

}  // namespace devtools
