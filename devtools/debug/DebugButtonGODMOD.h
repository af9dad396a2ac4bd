#pragma once
// DebugButtonGODMOD: switches the ride's car between vulnerable and invulnerable
// (no crash on hard contacts); the label reads "God:True" or "God:False".

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace engine {
class Text;
}

namespace devtools {

class DebugButtonGODMOD : public garage::UIButtonBase {
 public:
  engine::Ref<engine::Text> _text;

  void Start() override;

 protected:
  void ButtonPressed() override;

 private:
  void ShowLabel();
};

}  // namespace devtools
