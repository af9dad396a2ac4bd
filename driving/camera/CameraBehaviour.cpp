/*
 * Stores the camera and the target in Ref fields for derived camera scripts, which may override
 * either setter.
 */
#include "driving/camera/CameraBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace driving {

void CameraBehaviour::SetCamera(engine::Camera* camera) { m_camera = camera; }

void CameraBehaviour::SetTarget(engine::Transform* target) { m_target = target; }

}  // namespace driving
