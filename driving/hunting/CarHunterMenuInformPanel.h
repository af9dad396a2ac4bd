#pragma once
// CarHunterMenuInformPanel: the garage's label of a hunt car's key progress; car
// selection sets it ("2/3") and shows or hides its object.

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
