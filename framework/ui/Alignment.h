#pragma once
// Alignment: places its object against the edges of the camera's view (GetScreen),
// once when it wakes (awakeApply) or on its first frame. Offsets are world units, or
// for centerRelative fractions of the half view from the camera's centre; `relative`
// treats both axes as centerRelative.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace framework {

class Alignment : public engine::Behaviour {
 public:
  enum class vAlignment : int { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
  enum class hAlignment : int { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };

  bool awakeApply = true;
  bool relative = false;
  vAlignment vAlign = vAlignment::none;
  hAlignment hAlign = hAlignment::none;
  float xOffset = 0.0f;
  float yOffset = 0.0f;

  void SetAlignment();
  // Keeps the current place as offsets and switches both axes to centerRelative.
  void GetRelativePosition();

  static engine::Vector3 CalculatePosition(const engine::Vector3& current, const engine::Camera* camera,
                                           hAlignment horizontal, vAlignment vertical, float xOffset, float yOffset);
  // The offsets that put an object at `position` (x, y; z is 0).
  static engine::Vector3 CalculateOffsetForPosition(const engine::Vector3& position, const engine::Camera* camera,
                                                    hAlignment horizontal, vAlignment vertical);
  // The placement against any frame (its corners and centre, world points).
  static engine::Vector3 PlaceInFrame(const engine::Vector3& current, const engine::Vector3& min,
                                      const engine::Vector3& max, const engine::Vector3& centre, hAlignment horizontal,
                                      vAlignment vertical, float xOffset, float yOffset);

  void Awake() override;
  void Start() override;
};

}  // namespace framework
