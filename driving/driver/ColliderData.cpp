/*
 * Keeps two pairs of flags for one collider and writes either pair back on request; once the
 * collider is gone, nothing is read or written.
 */
#include "driving/driver/ColliderData.h"

namespace driving {

ColliderData::ColliderData(engine::Collider* collider) : m_collider(collider) {
  UpdateDefaultState();
  // A separate copy, so a later UpdateDefaultState moves the defaults and leaves the ragdoll pair
  // alone.
  m_enabled = m_defaultEnabled;
  m_isTrigger = m_defaultIsTrigger;
}

void ColliderData::UpdateDefaultState() {
  if (engine::Collider* c = m_collider.Get()) {
    m_defaultEnabled = c->Enabled();
    m_defaultIsTrigger = c->IsTrigger();
  }
}

void ColliderData::Apply(bool enabled, bool trigger) {
  if (engine::Collider* c = m_collider.Get()) {
    c->SetIsTrigger(trigger);
    c->SetEnabled(enabled);
  }
}

void ColliderData::ApplyDefaultState() { Apply(m_defaultEnabled, m_defaultIsTrigger); }

void ColliderData::ApplyNewState() { Apply(m_enabled, m_isTrigger); }

}  // namespace driving
