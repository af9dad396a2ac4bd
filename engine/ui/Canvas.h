#pragma once
// Canvas: the root of a user interface drawn over the scene in screen space
// (screen pixels, origin at the lower left). A root canvas (no canvas above it)
// sizes its RectTransform to the Screen divided by its scale factor, which its
// CanvasScaler computes when there is one. A world-space canvas instead stands in the
// scene where its transform puts it (one canvas unit is one world unit, times its
// scale); its graphics are seen through the main camera and drawn over the scene (the
// scene does not hide them), and nothing of it is hidden by the camera's far plane;
// a graphic that reaches behind the camera is left out. Pointer hits do not reach it. Canvases draw in ascending sorting
// order (equal orders in the order they were enabled), each back to front in
// hierarchy order. A nested canvas draws with its root unless it overrides the
// sorting; a disabled canvas hides its whole subtree. Pointer hits reach a canvas
// only through a GraphicRaycaster on its object (a nested canvas that draws with
// its root takes the root's).

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // Screen pixels per canvas unit (that of the root canvas for a nested one).
  float ScaleFactor() const;
  // Used when no CanvasScaler decides (1 by default).
  void SetScaleFactor(float factor);
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  RectTransform* rectTransform() const;

  // Root canvas sizes and layout now, instead of in this frame's late update.
  static void ForceUpdateCanvases();

  // Sizes a root canvas to the screen and its scale factor.
  void UpdateRootRect();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
