#pragma once
// CarHunterMenuInformPanel: the label of the car selection that shows how many keys of
// a hunt car's target are collected ("{0}/{1}"); the car selection shows and hides it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace driving {

class CarHunterMenuInformPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _textCount;

  void SetText(const std::string& text);
};

}  // namespace driving
