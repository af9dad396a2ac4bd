/*
 * Turns a screen size into a canvas scale factor; a non-positive reference size falls back to the
 * fixed factor, avoiding the division.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
    return scaleFactor_;
  }
  const float wide = screenSize.x / referenceResolution_.x;
  const float high = screenSize.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(wide, high);
    case ScreenMatchMode::Shrink: return std::max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // With wide 2, high 1 and match 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
  return std::exp2(Mathf::Lerp(std::log2(wide), std::log2(high), match_));
}

}  // namespace engine
