#pragma once
// OrbitalObjectPoint: placed on an orbit target, it overrides the rig's settings while
// the rig orbits that target: for each flag set, the distance, the clamping switch, the
// lower and upper angles and the starting angles.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace garage {

class OrbitalObjectHandler;

class OrbitalObjectPoint : public engine::Behaviour {
 public:
  enum OverrideFlags : int {
    None = 0,
    TargetOffset = 1,
    ClampAngles = 2,
    MinAngles = 4,
    MaxAngles = 8,
    LocalAngularOffset = 16,
  };

  int m_overrides = None;
  float m_targetOffset = 5.0f;
  bool m_clampAngles = false;
  engine::Vector3 m_minAngles{-45.0f, -181.0f, 0.0f};
  engine::Vector3 m_maxAngles{45.0f, 181.0f, 0.0f};
  engine::Vector3 m_localAngularOffset;

  // Writes the flagged settings into the rig, in the order of the flags.
  void ApplyTo(OrbitalObjectHandler& rig) const;
};

}  // namespace garage
