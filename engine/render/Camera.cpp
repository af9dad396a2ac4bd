/*
 * Turns a camera's transform, viewport and projection settings into matrices, and converts points
 * between world, viewport and screen space. No matrix is cached: PixelRect gives the aspect, the
 * aspect feeds ProjectionMatrix, and the conversions ask for the matrices anew, so a changed
 * setting counts from the next call. Conversions back to world space go through ViewportLine,
 * which unprojects a viewport point onto the near and far planes. OnEnable and OnDisable keep a
 * shared list of enabled cameras, which Main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/device/Screen.h"

namespace engine {

Event<Camera*> Camera::onPreRender;

namespace {

std::vector<Camera*>& Registry() {
  // Holds plain pointers and owns nothing, so OnDisable must run before a camera is destroyed.
  static std::vector<Camera*> list;
  return list;
}

}  // namespace

// At 0 or 180 degrees the tangent of the half angle is zero or unbounded, and no usable
// perspective matrix exists.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f); }

bool Camera::SeesLayer(int layer) const {
  if (layer < 0 || layer > 31) return false;
  // The mask is made unsigned so that shifting -1 brings in zeros; mask 5 (binary 101) sees layers
  // 0 and 2.
  return (static_cast<unsigned>(cullingMask_) >> static_cast<unsigned>(layer)) & 1u;
}

void Camera::TargetSize(int& width, int& height) const {
  if (target_) {
    width = target_->Width();
    height = target_->Height();
  } else {
    width = Screen::Width();
    height = Screen::Height();
  }
}

engine::Rect Camera::PixelRect() const {
  int w = 0, h = 0;
  TargetSize(w, h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The edges are clamped, not the size: on a target 800 wide, a viewport from -0.25 to 0.5 covers
  // pixels 0 to 400.
  float x0 = std::clamp(viewport_.XMin(), 0.0f, 1.0f) * fw, x1 = std::clamp(viewport_.XMax(), 0.0f, 1.0f) * fw;
  float y0 = std::clamp(viewport_.YMin(), 0.0f, 1.0f) * fh, y1 = std::clamp(viewport_.YMax(), 0.0f, 1.0f) * fh;
  // An inverted viewport gives an empty rectangle, not one of negative size.
  return engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  engine::Rect r = PixelRect();
  return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  // Unit scale, so scaling the object does not scale the view.
  Matrix4x4 pose = Matrix4x4::TRS(transform()->Position(), transform()->Rotation(), Vector3::One());
  // A point 10 units ahead has z 10 in the camera's pose and -10 after the flip.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * pose.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  // An override is returned as it is: field of view, aspect and clip planes have no effect until
  // it is reset.
  if (hasProjection_) return projection_;
  float aspect = Aspect();
  if (orthographic_) {
    float h = orthographicSize_, w = orthographicSize_ * aspect;
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect, near_, far_);
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
  projection_ = projection;
  hasProjection_ = true;
}

void Camera::ResetProjectionMatrix() { hasProjection_ = false; }

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
  return Matrix4x4::CalculateObliqueProjection(ProjectionMatrix(), clipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  Vector4 view = WorldToCameraMatrix() * Vector4(position, 1.0f);
  Vector4 clip = ProjectionMatrix() * view;
  float w = clip.w;
  // In a perspective view w is the depth, which is 0 in the camera's own plane; a tiny value of
  // the same sign avoids dividing by zero.
  if (std::fabs(w) < 1e-20f) w = w < 0.0f ? -1e-20f : 1e-20f;
  // Clip x / w runs from -1 to 1 across the viewport, so 0 lands at 0.5. The z undoes the flip of
  // camera space and is negative behind the camera.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  engine::Rect r = PixelRect();
  return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  engine::Rect r = PixelRect();
  float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
  return {(position.x - r.x) / w, (position.y - r.y) / h, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

namespace {

// The world points where the line through a viewport point crosses the near and far planes.
void ViewportLine(const Camera& camera, const Vector3& viewport, Vector3& nearPoint, Vector3& farPoint) {
  Matrix4x4 inverse = (camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).Inverse();
  float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
  // In OpenGL clip space the near plane is at z -1 and the far plane at 1.
  nearPoint = inverse.MultiplyPoint({x, y, -1.0f});
  farPoint = inverse.MultiplyPoint({x, y, 1.0f});
}

}  // namespace

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  Vector3 nearPoint, farPoint;
  ViewportLine(*this, position, nearPoint, farPoint);
  // Depth in front of the camera grows linearly along the line.
  Vector3 eye = transform()->Position(), forward = transform()->Forward();
  float dn = Vector3::Dot(nearPoint - eye, forward), df = Vector3::Dot(farPoint - eye, forward);
  if (std::fabs(df - dn) < 1e-12f) return nearPoint;
  // With the planes at depths 1 and 101, a z of 51 gives 0.5, the middle of the line. Measuring
  // both depths instead of reading near_ and far_ keeps this right under a projection override;
  // being unclamped, it also reaches depths beyond the planes.
  return Vector3::LerpUnclamped(nearPoint, farPoint, (position.z - dn) / (df - dn));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  Vector3 nearPoint, farPoint;
  ViewportLine(*this, position, nearPoint, farPoint);
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Render() { detail::RenderCamera(*this); }

Camera* Camera::Main() {
  for (Camera* c : Registry()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

void Camera::OnEnable() {
  Registry().push_back(this);
  detail::EnsureGraphics();
}

void Camera::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
