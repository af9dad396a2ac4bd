/*
 * Registers with LayoutRebuilder while enabled and resizes its own rectangle through Fit, one axis
 * at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::TrackController(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::UntrackController(this); }

// Axis 0 is the width and 1 the height. An unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                    : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace engine
