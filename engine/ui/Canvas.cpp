/*
 * Fits a root canvas to the screen and keeps enabled canvases registered with UiSystem.
 * UpdateRootRect takes its scale from ScaleFactor, which climbs to the root and asks an enabled
 * CanvasScaler before using the stored factor. Awake adds the RectTransform that the sizing needs;
 * without one UpdateRootRect returns early.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Vector2 ScreenSize() { return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); }
}  // namespace

float Canvas::ScaleFactor() const {
  if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
    return scaler->ComputeScaleFactor(ScreenSize());
  }
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }

bool Canvas::IsRootCanvas() const {
  Transform* parent = transform()->Parent();
  return !parent || !parent->gameObject()->GetComponentInParent<Canvas>(true);
}

// Keeps climbing after the first match, so the topmost canvas wins, enabled or not. With no canvas
// above, it answers itself.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->Parent(); t; t = t->Parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  return root;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::ForceUpdateCanvases() { UiSystem::UpdateCanvases(); }

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !IsRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  const float scale = ScaleFactor();
  const Vector2 screen = ScreenSize();
  rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetLocalRotation(Quaternion::Identity());
  if (rt->LocalScale() != Vector3(scale, scale, scale)) rt->SetLocalScale(Vector3(scale, scale, scale));
  // Size is in canvas units and position in screen pixels: a 1920 x 1080 screen at scale 2 gives a
  // 960 x 540 rectangle placed at (960, 540), the screen's centre, because the anchors sit at the
  // lower left.
  rt->SetSizeDelta(screen / scale);
  rt->SetAnchoredPosition(screen / 2.0f);
}

void Canvas::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UiSystem::RegisterCanvas(this);
  UpdateRootRect();
}

void Canvas::OnDisable() { UiSystem::UnregisterCanvas(this); }

}  // namespace engine
