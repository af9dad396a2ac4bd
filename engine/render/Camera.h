#pragma once
// Camera: draws the scene as its transform sees it, once per frame while enabled
// (cameras with a target texture first, then the screen's, each group by Depth),
// or on demand with Render().
//
// Screen points are pixels of the camera's target (the screen, or its target
// texture) with the origin at the bottom-left; their z is the distance in world
// units in front of the camera. Viewport points are the same in 0..1 of the
// camera's viewport rectangle. Camera space follows the OpenGL convention the
// projections use: the camera looks down its -Z axis (WorldToCameraMatrix flips
// the world's forward axis).

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// What the camera fills its viewport with before drawing.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  // Vertical field of view in degrees (clamped to 0.01..179).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the view's height in world units, when orthographic.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  // The solid clear colour; also the sky when no skybox material is set.
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }

  // Bit i set: objects on layer i are drawn (-1: every layer).
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const;

  // The part of the target drawn into, in 0..1 of its size (clamped to it).
  const engine::Rect& ViewportRect() const { return viewport_; }
  void SetViewportRect(const engine::Rect& rect) { viewport_ = rect; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  // Null: the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
  // When valid, the camera draws only that scene's objects.
  engine::Scene GetScene() const { return scene_; }
  void SetScene(engine::Scene scene) { scene_ = scene; }

  // The viewport in pixels of the target.
  engine::Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  // Width over height of the viewport.
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  // The standard projection from the values above, or the one set, until reset.
  Matrix4x4 ProjectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& projection);
  void ResetProjectionMatrix();
  bool HasProjectionOverride() const { return hasProjection_; }
  // The current projection with its near plane replaced by a camera-space clip
  // plane (see Matrix4x4::CalculateObliqueProjection).
  Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

  // Draws the camera now into its target, enabled or not.
  void Render();

  // Raised just before any camera draws (each frame's cameras and Render()).
  static Event<Camera*> onPreRender;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* Main();
  // Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The target's size in pixels.
  void TargetSize(int& width, int& height) const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.30f, 0.47f, 0.0f};
  int cullingMask_ = -1;
  engine::Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  std::shared_ptr<RenderTexture> target_;
  engine::Scene scene_;
  bool hasProjection_ = false;
  Matrix4x4 projection_;
};

}  // namespace engine
