/*
 * Copies the flagged settings into a rig. The angles go last, so the rig clamps them to the new
 * bounds: 60 under an upper bound of 45 becomes 45.
 */
#include "garage/camera/OrbitalObjectPoint.h"

#include "garage/camera/OrbitalObjectHandler.h"

namespace garage {

void OrbitalObjectPoint::ApplyTo(OrbitalObjectHandler& rig) const {
  if (m_overrides & TargetOffset) rig.SetOffset(m_targetOffset);
  if (m_overrides & ClampAngles) rig.SetClampAngleState(m_clampAngles);
  if (m_overrides & MinAngles) rig.SetMinAngles(m_minAngles);
  if (m_overrides & MaxAngles) rig.SetMaxAngles(m_maxAngles);
  if (m_overrides & LocalAngularOffset) rig.SetLocalAngularOffset(m_localAngularOffset);
}

}  // namespace garage
