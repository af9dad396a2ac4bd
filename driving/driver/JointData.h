#pragma once
// JointData: one joint of the driver figure. Joints keep their settings in both
// states, so switching does nothing to them.

#include "driving/driver/IDefaultStateProvider.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"

namespace driving {

class JointData : public IDefaultStateProvider {
 public:
  JointData() = default;
  explicit JointData(engine::Joint* joint) : m_joint(joint) {}

  engine::Ref<engine::Joint> m_joint;

  void UpdateDefaultState() override {}
  void ApplyDefaultState() override {}
  void ApplyNewState() override {}
};

}  // namespace driving
