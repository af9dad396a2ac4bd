#pragma once
// ContentSizeFitter: sizes its own rectangle to its content's minimum or preferred
// size (as its layout elements tell them: a layout group, a text), per axis.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Behaviour, public ILayoutController {
 public:
  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode) { fit_[1] = mode; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool ControlsSelf() const override { return true; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
