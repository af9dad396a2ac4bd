/*
 * Draws what a flat mirror shows into its texture whenever a viewing camera is about to render.
 * Enabled mirrors listen to Camera::onPreRender, and the event leads to TryRender, which poses the
 * one shared camera, sizes the texture, bends the projection and renders. The shared camera
 * carries state from one mirror to the next, so TryRender sets what it needs each time and resets
 * the projection at the end. CopyMesh has to run before the first draw, because the screen
 * rectangle is measured from its vertices. LateUpdate clears the list of served cameras, which
 * opens the next round of draws.
 */
#include "driving/mirrors/MirrorObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace driving {

using engine::Camera;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Vector3;

engine::Ref<Camera> MirrorObject::s_renderCamera;
// Enabled mirrors as plain pointers, not owned. OnDisable takes a mirror out again, and the set
// becoming empty is the signal to destroy the shared camera.
std::unordered_set<MirrorObject*> MirrorObject::s_instancesCache;

namespace {

using CameraAction = engine::Action<Camera*>;
constexpr float kPi = 3.14159265358979f;

}  // namespace

Camera* MirrorObject::RenderCamera() { return s_renderCamera.Get(); }

Vector3 MirrorObject::Reflect(const Vector3& d, const Vector3& n) { return d - n * (2.0f * Vector3::Dot(d, n)); }

// w and h come in as the sampled screen size and go out as the covered size. With minX 100, maxX
// 500, s 0.5 and w 960 the width is 250 - 50 = 200. A mirror wholly off screen gives zero or a
// negative size, which TryRender checks for before it renders.
void MirrorObject::TextureSize(float minX, float maxX, float minY, float maxY, float s, int& w, int& h) {
  const float width = std::min(maxX * s, static_cast<float>(w)) - std::max(minX * s, 0.0f);
  const float height = std::min(maxY * s, static_cast<float>(h)) - std::max(minY * s, 0.0f);
  w = std::min(Mathf::RoundToInt(width), w);
  h = std::min(Mathf::RoundToInt(height), h);
}

// The object is kept inactive; the camera draws through the explicit Render() in TryRender.
void MirrorObject::CreateRenderCamera() {
  engine::GameObject* object = engine::GameObject::Create("[MIRROR] Mirror Camera");
  object->SetActive(false);
  s_renderCamera = object->AddComponent<Camera>();
}

// Looks up only what was not assigned beforehand, so references set by hand win. The filter has to
// be found before the mesh, which is read from it.
void MirrorObject::Awake() {
  m_renderedThisFrame.reserve(2);
  if (!m_renderer) m_renderer = GetComponent<engine::Renderer>();
  if (!m_filter) m_filter = GetComponent<engine::MeshFilter>();
  if (!m_referenceMesh && m_filter) m_referenceMesh = m_filter->SharedMesh();
}

void MirrorObject::OnEnable() {
  s_instancesCache.insert(this);
  if (s_instancesCache.size() == 1 && !s_renderCamera) CreateRenderCamera();
  // Removing first keeps a single subscription; a second one would call TryRender twice for the
  // same camera.
  Camera::onPreRender -= CameraAction::Bind(this, &MirrorObject::OnPreRenderPerformed);
  Camera::onPreRender += CameraAction::Bind(this, &MirrorObject::OnPreRenderPerformed);
  if (m_referenceMesh) CopyMesh();
}

void MirrorObject::OnDisable() {
  Camera::onPreRender -= CameraAction::Bind(this, &MirrorObject::OnPreRenderPerformed);
  s_instancesCache.erase(this);
  if (s_instancesCache.empty() && s_renderCamera) {
    engine::Object::Destroy(s_renderCamera->gameObject());
    s_renderCamera = nullptr;
  }
}

void MirrorObject::OnDestroy() { m_meshInstance.reset(); }

void MirrorObject::LateUpdate() {
  // Catches a reference mesh that was assigned after OnEnable had already run.
  if (!m_meshInstance && m_referenceMesh) CopyMesh();
  m_renderedThisFrame.clear();
}

// Takes a private copy of the mesh and its local-space vertices. m_vertsScreenSpace must be as
// long as m_originalVerts, since TryRender writes both by the same index.
void MirrorObject::CopyMesh() {
  m_meshInstance = std::make_shared<engine::Mesh>(*m_referenceMesh);
  m_originalVerts = m_meshInstance->Vertices();
  if (m_boundsScreenCorners.empty()) m_boundsScreenCorners.resize(8);
  if (m_vertsScreenSpace.size() != m_originalVerts.size()) m_vertsScreenSpace.resize(m_originalVerts.size());
}

void MirrorObject::OnPreRenderPerformed(Camera* camera) { TryRender(camera); }

// Starts from the shared camera's current pose and lens, so TryRender must set both first. The
// plane is moved into view space, where its equation is normal · x - point · normal = 0.
Matrix4x4 MirrorObject::ModifyCameraClipPlane(const Vector3& cameraPosition, const Vector3& planePosition,
                                              const Vector3& planeForward) const {
  Camera* renderCamera = s_renderCamera.Get();
  // Turns the normal away from the camera, whichever side of the plane it stands on, so that what
  // lies between camera and mirror is cut off.
  const float side = Vector3::Dot(planeForward, planePosition - cameraPosition) < 0.0f ? -1.0f : 1.0f;
  const Matrix4x4 view = renderCamera->WorldToCameraMatrix();
  const Vector3 point = view.MultiplyPoint3x4(planePosition);
  const Vector3 normal = view.MultiplyVector(planeForward).Normalized() * side;
  return renderCamera->CalculateObliqueMatrix(engine::Vector4(normal.x, normal.y, normal.z, -Vector3::Dot(point, normal)));
}

void MirrorObject::TryRender(Camera* c) {
  Camera* renderCamera = s_renderCamera.Get();
  // The shared camera itself is turned away, so a mirror does not try to draw for its own picture.
  if (!m_renderTexture || !m_meshInstance || !c || !renderCamera || c == renderCamera) return;
  if (m_renderedThisFrame.count(c) > 0 || RenderedThisFrame() >= m_maxRenderCount) return;

  // Rounded up: 1081 pixels at a sample rate of 0.5 give 541.
  int w = static_cast<int>(std::ceil(m_sampleRate * static_cast<float>(std::abs(c->PixelWidth()))));
  int h = static_cast<int>(std::ceil(m_sampleRate * static_cast<float>(std::abs(c->PixelHeight()))));
  // Counted before the size check, so a camera with an empty picture still uses one of the
  // m_maxRenderCount places.
  m_renderedThisFrame.insert(c);
  if (w < 1 || h < 1) return;

  engine::Transform* self = transform();
  const Vector3 mirrorPosition = self->Position();
  const Vector3 n = self->Rotation() * Vector3(0.0f, 0.0f, -1.0f);
  // d runs from the viewer to the mirror and r is its reflection. With the mirror at the origin, n
  // = (0, 0, -1) and the viewer at (1, 0, -2), d is (-1, 0, 2) and r is (-1, 0, -2). The eye then
  // stands at (1, 0, 2), the viewer's image behind the plane.
  const Vector3 d = mirrorPosition - c->transform()->Position();
  const Vector3 r = Reflect(d, n);
  engine::Transform* eye = renderCamera->transform();
  eye->SetPosition(mirrorPosition - r);
  // A viewer exactly at the mirror's position gives no direction to look in, so the last rotation
  // stays.
  if (r.SqrMagnitude() > 1e-12f) eye->SetRotation(engine::Quaternion::LookRotation(r, self->Up()));

  renderCamera->SetTargetTexture(m_renderTexture);
  renderCamera->SetNearClipPlane(m_nearClipPlane);
  renderCamera->SetFarClipPlane(m_farClipPlane);
  renderCamera->SetFieldOfView(c->FieldOfView());
  renderCamera->SetOrthographic(c->Orthographic());
  renderCamera->SetOrthographicSize(c->OrthographicSize());
  renderCamera->SetCullingMask(m_overrideLayers ? m_renderLayers : c->CullingMask());
  const engine::Scene scene = c->gameObject()->GetScene();
  if (scene.IsValid()) {
    engine::SceneManager::MoveGameObjectToScene(renderCamera->gameObject(), scene);
    renderCamera->SetScene(scene);
  }

  engine::Renderer* renderer = m_renderer.Get();
  if (renderer) {
    // The part of the viewer's screen the mirror covers.
    const Matrix4x4& toWorld = self->LocalToWorldMatrix();
    float minX = Mathf::Infinity(), maxX = -Mathf::Infinity(), minY = Mathf::Infinity(), maxY = -Mathf::Infinity();
    for (std::size_t i = 0; i < m_originalVerts.size(); ++i) {
      const Vector3 p = c->WorldToScreenPoint(toWorld.MultiplyPoint3x4(m_originalVerts[i]));
      m_vertsScreenSpace[i] = p;
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    const float s = m_sampleRate;
    const float fullHeight = static_cast<float>(h);
    // Must be worked out before TextureSize, which overwrites h; fullHeight is saved above for the
    // same reason.
    const float heightShare = std::min(maxY * s, fullHeight) - std::max(minY * s, 0.0f);
    TextureSize(minX, maxX, minY, maxY, s, w, h);

    const Matrix4x4 m = ModifyCameraClipPlane(eye->Position(), mirrorPosition, n);
    const float length = r.Magnitude();
    const Vector3 u = length > 0.00001f ? r / length : Vector3::Zero();
    // Cosine between the mirror's normal and the reflected view: 1 when seen head-on, near 0 at a
    // grazing angle, negative from behind.
    const float k = Vector3::Dot(n, u);
    const Vector3 scale = self->LossyScale();
    const float a = scale.x != 0.0f ? scale.y / scale.x : 1.0f;
    const Matrix4x4& delta = m_matrixDelta;
    Matrix4x4 p;
    // Copies the oblique matrix plus the tuning offsets; the four entries below are then replaced
    // and add their own offset again.
    for (int i = 0; i < 16; ++i) p.m[i] = m.m[i] + delta.m[i];
    p(0, 0) = m(0, 0) * length * k * a + k * kPi + delta(0, 0);
    p(3, 0) = m(3, 0) + delta(3, 0) - 0.5f * k * kPi;
    const float squeeze = heightShare * a;
    // Stretches the picture upright by the share of the height the mirror covers. With fullHeight
    // 1080, heightShare 270 and a = 1 the entry grows fourfold. A zero squeeze skips the division.
    p(1, 1) = (squeeze != 0.0f ? m(1, 1) * fullHeight / squeeze : m(1, 1)) + delta(1, 1);
    p(3, 3) = m(3, 3) + delta(3, 3) + 0.1f * length * k;
    renderCamera->SetProjectionMatrix(p);
  }

  if (w >= 1 && h >= 1) {
    if (m_renderTexture->Width() != w || m_renderTexture->Height() != h) {
      // The size is changed only while the texture is not created, so one in use is released
      // first.
      if (!m_renderTexture->IsCreated()) {
        m_renderTexture->SetSize(w, h);
        m_renderTexture->Create();
      } else {
        m_renderTexture->Release();
        m_renderTexture->SetSize(w, h);
        m_renderTexture->Create();
      }
    }
    renderCamera->Render();
  }
  // The custom projection would otherwise stay on the shared camera and feed into the next
  // mirror's oblique matrix.
  if (renderer) renderCamera->ResetProjectionMatrix();
}

}  // namespace driving
