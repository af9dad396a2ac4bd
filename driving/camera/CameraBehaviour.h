#pragma once
// CameraBehaviour: the base of the game's camera scripts. It keeps the camera it
// drives and the transform it follows; SetCamera and SetTarget store them.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace driving {

class CameraBehaviour : public engine::Behaviour {
 public:
  engine::Camera* camera() const { return m_camera.Get(); }
  engine::Transform* target() const { return m_target.Get(); }

  virtual void SetCamera(engine::Camera* camera);
  // None stops the following.
  virtual void SetTarget(engine::Transform* target);

 protected:
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<engine::Transform> m_target;
};

}  // namespace driving
