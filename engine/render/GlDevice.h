#pragma once
// Engine-internal: the OpenGL side of the renderer. It keeps the GPU copies of
// meshes, textures and render textures (found through their NativeHandle and
// re-uploaded when their Version changes), compiles the built-in shaders on first
// use and issues the draws the renderer asks for. It exists only while the
// window's GL context does; every call needs that context current.

#include <cstdint>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderQueue.h"

namespace engine::detail {

struct SpotLightData {
  Vector3 position;
  Vector3 direction;
  Vector3 color;  // colour x intensity
  float range = 0.0f;
  float cosOuter = 0.0f;  // cosine of half the cone
  float cosInner = 0.0f;  // where the fade towards the rim starts
};

// What lit shaders need of a camera's scene.
struct SceneLighting {
  Vector3 cameraPosition;
  Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the directional light shines
  Vector3 lightColor;                         // zero without a directional light
  Vector3 ambient;
  bool fog = false;
  Vector3 fogColor;
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  std::vector<SpotLightData> spots;           // at most four
};

class GlDevice {
 public:
  GlDevice();
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // Starts a frame on the window's framebuffer: cleared to black.
  void BeginFrame(int width, int height);
  // Binds a camera's target (null: the window) and viewport and clears it as the
  // flags ask. False when the target cannot be made.
  bool BeginCamera(RenderTexture* target, const Rect& pixelRect, CameraClearFlags flags, const Color& background);
  void DrawSkybox(const Material& material, const Matrix4x4& inverseViewProjection);
  void DrawMesh(Mesh& mesh, int subMesh, const Material& material, const MaterialPropertyBlock* block,
                const Matrix4x4& model, const Matrix4x4& viewProjection, const SceneLighting& lighting);
  // The user interface over the whole window; leaves the window's framebuffer bound.
  void DrawUi(const std::vector<UiDrawCommand>& commands, int width, int height);

  // Makes (or remakes, after a change of size) a render texture's GPU copy.
  bool EnsureRenderTarget(RenderTexture& target);
  // The pixels of a render texture, or of the window's frame being drawn (null target).
  std::shared_ptr<Texture2D> ReadPixels(RenderTexture* target, int width, int height);

  // Frees the GPU copies of destroyed textures and meshes.
  void CollectGarbage();
  // The context is gone with its display: forgets every GPU copy without a GL call,
  // so the device can then be destroyed safely.
  void Abandon();
  // Logs the OpenGL errors of the frame (each kind once).
  void CheckErrors();

 private:
  struct GpuTexture;
  struct GpuMesh;
  struct Program;

  unsigned TextureId(Texture& texture);
  void UploadMesh(Mesh& mesh, GpuMesh& gpu);
  GpuMesh* MeshFor(Mesh& mesh);
  Program* ProgramFor(const Shader& shader);
  void ApplyMaterial(Program& program, const Material& material, const MaterialPropertyBlock* block,
                     const std::shared_ptr<Texture>* mainTexture);
  void ApplyBlend(const Material& material);
  void DeleteTexture(GpuTexture& texture);
  // Drops the records of destroyed owners (freeing their GPU copies when `gl`).
  void DropDead(bool gl);

  std::unordered_map<unsigned, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<unsigned, std::unique_ptr<GpuMesh>> meshes_;
  // One program per shader and set of enabled global keywords.
  std::map<std::pair<const Shader*, std::string>, std::unique_ptr<Program>> programs_;
  unsigned emptyVao_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::unique_ptr<Material> uiMaterial_;
  std::set<unsigned> reportedErrors_;
  bool abandoned_ = false;
};

}  // namespace engine::detail
