#pragma once
// MenuCameraManager: the garage camera. The menu switches its orbital movement (the
// player turning the camera around the car) on for the car interior and off when it
// leaves it; the orbit itself comes with the garage.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "garage/camera/OrbitalObjectHandler.h"

namespace garage {

class MenuCameraManager : public engine::Behaviour {
 public:
  engine::Ref<OrbitalObjectHandler> m_orbitalObject;

  OrbitalObjectHandler* OrbitalObject() const { return m_orbitalObject.Get(); }
  bool IsOrbitalMovementAllowed() const { return m_allowed; }
  bool IsOrbitalMovementEnabled() const { return m_enabled; }

  void AllowOrbitalMovement() { m_allowed = m_enabled = true; }
  void DisallowOrbitalMovement() { m_allowed = false; }
  void DisableOrbitalMovement() { m_enabled = false; }

 private:
  bool m_allowed = false;
  bool m_enabled = false;
};

}  // namespace garage
