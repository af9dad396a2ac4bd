#pragma once
// ObsoleteTemplateComponent: marks an object template as retired. When the component
// starts it logs an error naming the object, the scene and the reason, and switches
// the object off.

#include <string>

#include "engine/core/Component.h"

namespace framework {

class ObsoleteTemplateComponent : public engine::Component {
 public:
  std::string comment;  // why the template is retired

  void Start() override;
};

}  // namespace framework
