#pragma once
// The scene-view debug buttons:
//   DebugCam   flips a scene object's active state; label "<name>:<state>".
//   DebugCam2  flips a camera's enabled state; label "<name>:<state>".
//   DebugCam3  moves one camera onto another (parented, at its origin).
//   DebugCam4  drops a static copy of a car model (the template `src`, without its
//              Car and colliders) at the ride car's position.

#include <string>

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine
namespace driving {
class Car;
}

namespace devtools {

class DebugCam : public garage::UIButtonBase {
 public:
  engine::Ref<engine::GameObject> _targetObject;
  engine::Ref<engine::Text> _text;

 protected:
  void ButtonPressed() override;
};

class DebugCam2 : public garage::UIButtonBase {
 public:
  engine::Ref<engine::Camera> _targetCamera;
  engine::Ref<engine::Text> _text;

 protected:
  void ButtonPressed() override;
};

class DebugCam3 : public garage::UIButtonBase {
 public:
  engine::Ref<engine::Camera> _movedCamera;
  engine::Ref<engine::Camera> _hostCamera;

 protected:
  void ButtonPressed() override;
};

class DebugCam4 : public garage::UIButtonBase {
 public:
  // The resource path of the model's template.
  std::string src;
  engine::Ref<driving::Car> c;
  // The last copy dropped (for the scene and tests).
  engine::Ref<engine::GameObject> lastCopy;

 protected:
  void ButtonPressed() override;
};

}  // namespace devtools
