#pragma once
// SimpleDragInputSender: turns the player's drag into one vector a frame for the orbit
// rig and the views that fade while the player drags (m_dragDelta). A touch of the
// first finger sends its movement in pixels; otherwise a mouse drag with the left
// button sends its movement scaled by 120 / screen width (while no interface element
// is selected); the "Horizontal" and "Vertical" axes are subtracted from either, so a
// held key or stick turns the view too. Each part is scaled by m_inputScale; a zero
// vector is not sent.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace garage {

class SimpleDragInputSender : public engine::Behaviour {
 public:
  engine::Event<engine::Vector3> m_dragDelta;
  engine::Vector3 m_inputScale{1.0f, 1.0f, 1.0f};

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 m_lastMousePos;
};

}  // namespace garage
