#pragma once
// MirrorObject: a flat mirror (the player car's rear-view mirror, a shiny floor)
// drawn into a render texture that the mirror's own material shows.
//
// All mirrors share one hidden camera, "[MIRROR] Mirror Camera", which exists
// while at least one mirror is enabled. Just before a camera of the scene draws,
// each enabled mirror puts the shared camera at that camera's reflection in the
// mirror's plane (the mirror faces its negative z axis), clips it at the plane
// with an oblique projection, sizes its texture to the part of the screen the
// mirror covers (times m_sampleRate) and draws it once. A mirror draws for each
// viewing camera once a frame and for at most m_maxRenderCount cameras.

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
class Renderer;
class RenderTexture;
}  // namespace engine

namespace driving {

enum class UVChannel : int { UV0 = 0, UV1 = 1, UV2 = 2, UV3 = 3, UV4 = 4, UV5 = 5, UV6 = 6, UV7 = 7 };

class MirrorObject : public engine::Behaviour {
 public:
  float m_nearClipPlane = 0.1f;
  float m_farClipPlane = 20.0f;
  int m_maxRenderCount = 2;
  std::shared_ptr<engine::RenderTexture> m_renderTexture;
  bool m_useSingleCamera = true;
  float m_sampleRate = 1.0f;
  bool m_overrideLayers = false;
  int m_renderLayers = 1;  // the first layer only
  engine::Ref<engine::MeshFilter> m_filter;
  engine::Ref<engine::Renderer> m_renderer;
  std::shared_ptr<engine::Mesh> m_referenceMesh;
  UVChannel m_uvChannel = UVChannel::UV3;
  // Added to the mirror camera's projection (tuned per mirror).
  engine::Matrix4x4 m_matrixDelta = engine::Matrix4x4::Zero();

  // The shared hidden camera, or null while no mirror is enabled.
  static engine::Camera* RenderCamera();
  // The direction a viewer's line of sight d takes off a mirror of normal n.
  static engine::Vector3 Reflect(const engine::Vector3& d, const engine::Vector3& n);
  // The texture's size for the mirror's screen rectangle (minX..maxX, minY..maxY
  // in the viewer's pixels) at sample rate s, within the sampled screen (w, h):
  // each side rounded to the nearest whole pixel, halves to even.
  static void TextureSize(float minX, float maxX, float minY, float maxY, float s, int& w, int& h);

  void TryRender(engine::Camera* camera);
  // The viewing camera's projection clipped at the mirror plane (point, normal),
  // for the shared camera standing at cameraPosition.
  engine::Matrix4x4 ModifyCameraClipPlane(const engine::Vector3& cameraPosition, const engine::Vector3& planePosition,
                                          const engine::Vector3& planeForward) const;
  // How many viewing cameras it drew for in this frame.
  int RenderedThisFrame() const { return static_cast<int>(m_renderedThisFrame.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static void CreateRenderCamera();
  void OnPreRenderPerformed(engine::Camera* camera);
  void CopyMesh();

  std::unordered_set<const engine::Camera*> m_renderedThisFrame;
  std::shared_ptr<engine::Mesh> m_meshInstance;
  std::vector<engine::Vector3> m_originalVerts;
  std::vector<engine::Vector3> m_boundsScreenCorners;
  std::vector<engine::Vector3> m_vertsScreenSpace;

  static engine::Ref<engine::Camera> s_renderCamera;
  static std::unordered_set<MirrorObject*> s_instancesCache;
};

}  // namespace driving
