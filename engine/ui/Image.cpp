/*
 * Turns a sprite, or a plain rectangle without one, into mesh geometry and reports the sprite's
 * size to layout. PopulateMesh chooses between a whole quad, nothing, a quad cut along one axis
 * and the fan from AddRadial. Positions and texture coordinates are cut by the same fraction, so a
 * partial fill uncovers the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  if (auto* rt = rectTransform(); rt && ActiveSprite()) {
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, ActiveSprite()->Size().x);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, ActiveSprite()->Size().y);
  }
}

float Image::PreferredWidth() const { return ActiveSprite() ? ActiveSprite()->Size().x : 0.0f; }
float Image::PreferredHeight() const { return ActiveSprite() ? ActiveSprite()->Size().y : 0.0f; }

void Image::PopulateMesh(UiMesh& mesh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto& sprite = ActiveSprite();
  mesh.SetTexture(sprite ? sprite->texture() : nullptr);
  const Rect uv = sprite ? sprite->UvRect() : Rect(0, 0, 1, 1);
  const Rect r = rt->rect();
  const Color32 c(color());
  // A filled image at 1 also ends here, which leaves the partial paths with amounts strictly
  // between 0 and 1.
  if (type_ == ImageType::Simple || fillAmount_ >= 1.0f) {
    mesh.AddQuad(r.Position(), r.Position() + r.Size(), uv.Position(), uv.Position() + uv.Size(), c);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::Radial360) {
    AddRadial(mesh, r, uv, c);
    return;
  }
  // A linear fill: cut the quad along one axis, from the origin side.
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  Vector2 lo = r.Position(), hi = r.Position() + r.Size();
  Vector2 uvLo = uv.Position(), uvHi = uv.Position() + uv.Size();
  // Origin 0 holds the low edge and pulls in the high one: a quarter fill of 0 to 200 ends at 50.
  // Any other origin holds the high edge, giving 150 to 200.
  if (fillOrigin_ == 0) {
    hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * fillAmount_;
    uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * fillAmount_;
  } else {
    lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * fillAmount_;
    uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * fillAmount_;
  }
  mesh.AddQuad(lo, hi, uvLo, uvHi, c);
}

// Builds a fan from the centre through the start point on the border, the corners swept over, and
// the end point. Without those corners, the straight line between points on different sides would
// cut them off.
void Image::AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const {
  const Vector2 centre = r.Center();
  const Vector2 half = r.Size() / 2.0f;
  auto vertex = [&](Vector2 p) {
    Vector2 f((p.x - r.x) / r.width, (p.y - r.y) / r.height);
    return UiVertex{p, uv.Position() + Vector2::Scale(f, uv.Size()), c};
  };
  // Where a ray from the centre at `deg` degrees (counter-clockwise from the right) leaves the rectangle.
  auto edgePoint = [&](float deg) {
    float rad = deg * Mathf::Deg2Rad();
    Vector2 d(std::cos(rad), std::sin(rad));
    // A ray nearly parallel to a pair of sides gets infinity for them, so the minimum picks the
    // other pair without dividing by almost zero.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : Mathf::Infinity();
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : Mathf::Infinity();
    return centre + d * std::min(tx, ty);
  };
  const float originDeg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // The double modulo wraps negative origins as well: -1 becomes 3.
  const float start = originDeg[((fillOrigin_ % 4) + 4) % 4];
  const float sweep = fillAmount_ * 360.0f * (fillClockwise_ ? -1.0f : 1.0f);
  // Corner angles depend on the aspect ratio; a square gives 45, 135, -135 and -45. The order must
  // match the corners array, as the loop pairs them by index.
  const float cornerDeg[4] = {Mathf::Atan2(half.y, half.x) * Mathf::Rad2Deg(), 180.0f - Mathf::Atan2(half.y, half.x) * Mathf::Rad2Deg(),
                              -180.0f + Mathf::Atan2(half.y, half.x) * Mathf::Rad2Deg(), -Mathf::Atan2(half.y, half.x) * Mathf::Rad2Deg()};
  const Vector2 corners[4] = {r.Position() + r.Size(), Vector2(r.x, r.y + r.height), r.Position(), Vector2(r.x + r.width, r.y)};
  // Corners met on the way, in sweep order.
  std::vector<std::pair<float, Vector2>> passed;
  for (int i = 0; i < 4; ++i) {
    // Degrees travelled from the start to this corner, in the sweep's direction. Clockwise from
    // -90 in a square, the corner at -135 comes after 45 degrees and the one at -45 after 315, so
    // a half fill skips the latter.
    float rel = Mathf::Repeat((cornerDeg[i] - start) * (fillClockwise_ ? -1.0f : 1.0f), 360.0f);
    if (rel > 0.0f && rel < std::fabs(sweep)) passed.emplace_back(rel, corners[i]);
  }
  // The table runs from a fixed corner, while the fan needs the order of this sweep.
  std::sort(passed.begin(), passed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<UiVertex> fan{vertex(centre), vertex(edgePoint(start))};
  for (auto& [rel, p] : passed) fan.push_back(vertex(p));
  fan.push_back(vertex(edgePoint(start + sweep)));
  mesh.AddFan(fan);
}

}  // namespace engine
