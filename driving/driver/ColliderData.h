#pragma once
// ColliderData: one collider of the driver figure, on or off and solid or a
// trigger, as the ragdoll has it and as the animated figure has it (the defaults).

#include "driving/driver/IDefaultStateProvider.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace driving {

class ColliderData : public IDefaultStateProvider {
 public:
  ColliderData() = default;
  // Its current values become both its ragdoll settings and its defaults.
  explicit ColliderData(engine::Collider* collider);

  engine::Ref<engine::Collider> m_collider;
  bool m_enabled = true;
  bool m_isTrigger = false;
  bool m_defaultEnabled = true;
  bool m_defaultIsTrigger = false;

  void UpdateDefaultState() override;
  void ApplyDefaultState() override;
  void ApplyNewState() override;

 private:
  void Apply(bool enabled, bool trigger);
};

}  // namespace driving
