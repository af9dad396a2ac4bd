#pragma once
// CanvasScaler: decides the scale factor of the root canvas on its object.
//   ConstantPixelSize: the factor is ScaleFactor().
//   ScaleWithScreenSize: the canvas behaves as if the screen had the reference
//     resolution: MatchWidthOrHeight blends (in log space) between fitting the
//     width (match 0) and the height (match 1); Expand takes the smaller ratio, so
//     the whole reference area fits; Shrink the larger one.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Behaviour {
 public:
  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode MatchMode() const { return matchMode_; }
  void SetMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }

  // The factor for a screen of the given size.
  float ComputeScaleFactor(Vector2 screenSize) const;

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
