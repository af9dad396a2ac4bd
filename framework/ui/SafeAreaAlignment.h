#pragma once
// SafeAreaAlignment: like Alignment, but against the device's safe area (the part of
// the screen no notch or rounded corner covers) turned into world points through the
// camera, or against the camera's whole view without relativeSafeArea.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "framework/ui/Alignment.h"

namespace engine {
class Camera;
}

namespace framework {

class SafeAreaAlignment : public engine::Behaviour {
 public:
  using vAlignment = Alignment::vAlignment;  // centerRelative leaves the axis as it is
  using hAlignment = Alignment::hAlignment;

  bool awakeApply = true;
  bool relativeSafeArea = true;
  vAlignment vAlign = vAlignment::none;
  hAlignment hAlign = hAlignment::none;
  float xOffset = 0.0f;
  float yOffset = 0.0f;

  void SetAlignment();

  static engine::Vector3 CalculatePosition(const engine::Vector3& current, const engine::Camera* camera,
                                           hAlignment horizontal, vAlignment vertical, float xOffset, float yOffset,
                                           bool relativeSafeArea);
  // Offsets against the camera's view only.
  static engine::Vector3 CalculateOffsetForPosition(const engine::Vector3& position, const engine::Camera* camera,
                                                    hAlignment horizontal, vAlignment vertical);

  void Awake() override;
  void Start() override;
};

}  // namespace framework
