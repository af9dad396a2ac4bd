/*
 * Supplies the default quad, hit test and fading tint that canvas graphics build on. A fade is
 * stored as two end colours, a start time and a duration; nothing advances it, because Tint works
 * out the current value whenever it is asked. BuildMesh empties the mesh, lets the virtual
 * PopulateMesh fill it and then passes the result to an enabled Outline.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

double Graphic::Now(bool unscaled) const { return unscaled ? Time::UnscaledTime() : Time::GameTime(); }

void Graphic::CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  engine::Color to = target;
  // Takes the alpha the previous fade was heading for, not the one it has reached so far.
  if (!useAlpha) to.a = tintTo_.a;
  // Must come before the target and timing change, since Tint reads them: a fade begun during
  // another then starts from the tint reached now.
  tintFrom_ = Tint();
  tintTo_ = to;
  fadeUnscaled_ = ignoreTimeScale;
  fadeStart_ = Now(ignoreTimeScale);
  fadeDuration_ = duration > 0.0f ? duration : 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  engine::Color to = Tint();
  to.a = alpha;
  CrossFadeColor(to, duration, ignoreTimeScale, true);
}

engine::Color Graphic::Tint() const {
  if (fadeDuration_ <= 0.0f) return tintTo_;
  float t = static_cast<float>((Now(fadeUnscaled_) - fadeStart_) / fadeDuration_);
  return engine::Color::Lerp(tintFrom_, tintTo_, t);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::BuildMesh(UiMesh& mesh) {
  mesh.Clear();
  PopulateMesh(mesh);
  if (auto* outline = GetComponent<Outline>(); outline && outline->Enabled()) outline->ModifyMesh(mesh);
}

void Graphic::PopulateMesh(UiMesh& mesh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect& r = rt->rect();
  mesh.SetTexture(nullptr);
  mesh.AddQuad(r.Position(), r.Position() + r.Size(), Vector2::Zero(), Vector2::One(), Color32(color_));
}

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
