/*
 * Awake records the animated settings of bodies and colliders; SetState applies its choice to the
 * bodies even when nothing has changed.
 */
#include "driving/driver/RagdollPart.h"

namespace driving {

void RagdollPart::Awake() {
  for (auto& body : m_rigidbodiesData) body.UpdateDefaultState();
  for (auto& collider : m_colliders) collider.UpdateDefaultState();
}

void RagdollPart::SetState(bool enabled) {
  for (auto& body : m_rigidbodiesData) enabled ? body.ApplyNewState() : body.ApplyDefaultState();
}

}  // namespace driving
