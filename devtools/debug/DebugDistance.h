#pragma once
// DebugDistance: shows the ride car's distance along the road, "Dist on track:<d>".

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace driving {
class Car;
}

namespace devtools {

class DebugDistance : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<driving::Car> _car;

  void Start() override;
  void Update() override;
};

}  // namespace devtools
