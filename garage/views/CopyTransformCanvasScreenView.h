#pragma once
// CopyTransformCanvasScreenView: a canvas view whose own camera anchor follows the
// anchor of whichever view becomes current (so a panel over the garage keeps the
// camera where the view below put it). Axis masks (x 1, y 2, z 4, all 7) choose what
// is copied: with all axes the position becomes the current anchor's plus
// m_positionOffset and the rotation the current anchor's times m_rotationOffset;
// with some axes only those coordinates (or Euler angles) are copied, the others kept;
// a zero mask leaves that part alone.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "garage/views/CanvasScreenView.h"

namespace garage {

class CopyTransformCanvasScreenView : public CanvasScreenView {
 public:
  static constexpr int kAllAxes = 7;

  int m_positionAxis = kAllAxes;
  int m_rotationAxis = kAllAxes;
  engine::Vector3 m_positionOffset;
  engine::Quaternion m_rotationOffset = engine::Quaternion::Identity();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnViewChanged(ScreenView* previous, ScreenView* current);
};

}  // namespace garage
