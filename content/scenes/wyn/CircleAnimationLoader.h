#pragma once
// CircleAnimationLoader: a progress ring turned about the z axis, from m_from degrees
// at 0 to m_to at 1.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace content::wyn {

class CircleAnimationLoader : public engine::Behaviour {
 public:
  void SetValue(float value);

  engine::Ref<engine::Transform> m_rotateHandle;
  float m_from = 0.0f;
  float m_to = -360.0f;
};

}  // namespace content::wyn
