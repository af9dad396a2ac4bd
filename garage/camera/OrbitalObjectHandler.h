#pragma once
// OrbitalObjectHandler: the garage camera's orbit rig around a target (the shown car,
// or its interior camera anchor). The rig's motion comes with the garage; what the
// menu sets on it now is its target.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace garage {

class OrbitalObjectHandler : public engine::Behaviour {
 public:
  engine::Transform* Target() const { return m_target.Get(); }
  void SetTarget(engine::Transform* target) { m_target = target; }

 private:
  engine::Ref<engine::Transform> m_target;
};

}  // namespace garage
