/*
 * Draws each frame from one shared state: it works out what every camera sees, sorts it and passes
 * it to the GL device when there is one. EnsureGraphics hooks RenderFrame into the engine;
 * RenderFrame orders the cameras and calls RenderCamera, which raises the pre-render event,
 * gathers draws through CollectDraws and VisibleRenderers and issues them through DrawItems. Draws
 * are counted ahead of the device check, so headless runs report them too. The device follows the
 * GL context, made when it comes up and dropped when it closes or is lost, and Shutdown resets the
 * state so that a later engine can start afresh.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// Limits renders started from inside pre-render handlers: four levels may be under way at once,
// and a fifth is refused with a warning.
constexpr int kMaxNestedRenders = 4;
constexpr std::size_t kMaxSpotsPerObject = 4;

struct GraphicsState {
  bool started = false;
  std::unique_ptr<detail::GlDevice> device;
  // Filled while the cameras render and copied to `last` once the frame is shown, so
  // LastFrameStats reads finished counts.
  RenderStats frame;
  RenderStats last;
  int nesting = 0;
  std::shared_ptr<Mesh> particleMesh;  // rebuilt for each particle draw
};

GraphicsState& G() {
  static GraphicsState g;
  return g;
}

// ---- culling ----

using Frustum = std::array<Vector4, 6>;

// The six planes (inside: a x + b y + c z + d >= 0) of a view-projection matrix.
Frustum FrustumOf(const Matrix4x4& m) {
  // A point is inside when -w <= x <= w in clip space, which in matrix rows reads (r3 + r0)·v >= 0
  // and (r3 - r0)·v >= 0; y and z work alike. The planes are not normalised, so only the sign of a
  // result means anything, not its size as a distance.
  Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Touches(const Frustum& frustum, const Bounds& b) {
  for (const Vector4& p : frustum) {
    float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

// CollectDraws casts on the strength of this test: what passes is either a MeshRenderer with a
// mesh that isn't null or a ParticleSystem. A new kind of renderer needs a branch both here and
// there.
bool HasSomethingToDraw(Renderer* r) {
  if (auto* mr = dynamic_cast<MeshRenderer*>(r)) return mr->GetMesh() && mr->GetMesh()->VertexCount() > 0;
  if (auto* ps = dynamic_cast<ParticleSystem*>(r)) return ps->ParticleCount() > 0;
  return false;
}

// ---- lights ----

Vector3 Rgb(const Color& c, float scale) { return {c.r * scale, c.g * scale, c.b * scale}; }

// Fills the part that is the same for all of a camera's draws; the spots are left empty for
// SpotsFor. The first enabled directional light wins, and without one the light colour stays zero.
detail::SceneLighting LightingFor(const Camera& camera) {
  detail::SceneLighting l;
  l.cameraPosition = camera.transform()->Position();
  l.ambient = Rgb(RenderSettings::AmbientLight(), 1.0f);
  l.fog = RenderSettings::Fog();
  l.fogColor = Rgb(RenderSettings::FogColor(), 1.0f);
  l.fogStart = RenderSettings::FogStartDistance();
  l.fogEnd = RenderSettings::FogEndDistance();
  for (Light* light : Light::AllEnabled()) {
    if (light->Type() != LightType::Directional) continue;
    l.lightDirection = light->transform()->Forward();
    l.lightColor = Rgb(light->GetColor(), light->Intensity());
    break;
  }
  return l;
}

// The spot lights nearest to an object whose range reaches its bounds; among those
// standing inside the bounds (a whole road is one object), the ones nearest the eye.
void SpotsFor(const Bounds& bounds, const Vector3& eye, detail::SceneLighting& lighting) {
  struct Candidate {
    float distance;
    float fromEye;
    Light* light;
  };
  std::vector<Candidate> near;
  for (Light* light : Light::AllEnabled()) {
    if (light->Type() != LightType::Spot || light->Intensity() <= 0.0f) continue;
    const Vector3 at = light->transform()->Position();
    // Zero when the light stands inside the bounds, which is why the sort below needs the distance
    // to the eye as a second key.
    float d = std::sqrt(bounds.SqrDistance(at));
    if (d < light->Range()) near.push_back({d, (at - eye).SqrMagnitude(), light});
  }
  std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.fromEye < b.fromEye;
  });
  // The same lighting object serves every draw of the camera, so the previous object's spots have
  // to go first.
  lighting.spots.clear();
  for (std::size_t i = 0; i < near.size() && i < kMaxSpotsPerObject; ++i) {
    Light* light = near[i].light;
    // Half the cone in radians; the fade starts at 80% of it. A 60 degree spot gives cos 30° =
    // 0.866 for the rim and cos 24° = 0.914 for the start of the fade.
    float half = light->SpotAngle() * 0.5f * Mathf::Deg2Rad();
    lighting.spots.push_back({light->transform()->Position(), light->transform()->Forward(),
                              Rgb(light->GetColor(), light->Intensity()), light->Range(), std::cos(half),
                              std::cos(half * 0.8f)});
  }
}

// ---- draws ----

struct DrawItem {
  Renderer* renderer;
  int subMesh;  // -1: particles
  Material* material;
  float depth;  // distance in front of the camera
};

// Camera-facing quads of a particle system, farthest first.
void BuildParticleMesh(const ParticleSystem& ps, const Camera& camera, Mesh& mesh) {
  const Vector3 eye = camera.transform()->Position(), forward = camera.transform()->Forward();
  const Vector3 right = camera.transform()->Right(), up = camera.transform()->Up();
  const auto& particles = ps.Particles();
  // Sorts indices rather than particles, as the system's own list is const here. Depth is measured
  // along the view direction, not as the straight distance to the eye.
  std::vector<std::size_t> order(particles.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return Vector3::Dot(particles[a].position - eye, forward) > Vector3::Dot(particles[b].position - eye, forward);
  });
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  vertices.reserve(order.size() * 4);
  for (std::size_t i : order) {
    const auto& p = particles[i];
    float half = ps.SizeAt(p) * 0.5f;
    Color c = ps.ColorAt(p);
    // Index of this quad's first corner. The corners run bottom left, top left, top right, bottom
    // right, so the second particle starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
    int first = static_cast<int>(vertices.size());
    Vector3 r = right * half, u = up * half;
    vertices.insert(vertices.end(), {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    colors.insert(colors.end(), {c, c, c, c});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  // `vertices` has been moved from by now, so the count is taken from the mesh.
  mesh.SetNormals(std::vector<Vector3>(mesh.Vertices().size(), -forward));
  mesh.SetUv(std::move(uv));
  mesh.SetColors(std::move(colors));
  mesh.SetTriangles(std::move(triangles));
}

void DrawItems(detail::GlDevice& device, const Camera& camera, std::vector<DrawItem>& items,
               detail::SceneLighting& lighting) {
  const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  auto& g = G();
  for (const DrawItem& item : items) {
    SpotsFor(item.renderer->Bounds(), camera.transform()->Position(), lighting);
    // Particles carry subMesh -1 and use the property block of slot 0.
    const MaterialPropertyBlock* block = item.renderer->PropertyBlockFor(std::max(item.subMesh, 0));
    if (item.subMesh < 0) {
      if (!g.particleMesh) g.particleMesh = std::make_shared<Mesh>();
      // One mesh is refilled for every particle system, so each draw must be issued before the
      // next fill. Its vertices are already in world space, hence the identity model matrix.
      BuildParticleMesh(*static_cast<ParticleSystem*>(item.renderer), camera, *g.particleMesh);
      device.DrawMesh(*g.particleMesh, 0, *item.material, block, Matrix4x4::Identity(), viewProjection, lighting);
    } else {
      auto* filter = item.renderer->GetComponent<MeshFilter>();
      device.DrawMesh(*filter->SharedMesh(), item.subMesh, *item.material, block,
                      item.renderer->transform()->LocalToWorldMatrix(), viewProjection, lighting);
    }
  }
}

// The draws of one camera: opaque ones front to back, then blended ones back to front.
std::vector<DrawItem> CollectDraws(const Camera& camera) {
  const Vector3 eye = camera.transform()->Position(), forward = camera.transform()->Forward();
  std::vector<DrawItem> opaque, blended;
  for (Renderer* r : Graphics::VisibleRenderers(camera)) {
    float depth = Vector3::Dot(r->Bounds().center - eye, forward);
    const auto& materials = r->SharedMaterials();
    auto add = [&](int subMesh, const std::shared_ptr<Material>& material) {
      // An empty material slot leaves its submesh undrawn.
      if (!material) return;
      auto& list = material->Blend() == BlendMode::Opaque ? opaque : blended;
      list.push_back({r, subMesh, material.get(), depth});
    };
    if (dynamic_cast<ParticleSystem*>(r)) {
      if (!materials.empty()) add(-1, materials.front());
      continue;
    }
    const Mesh* mesh = static_cast<MeshRenderer*>(r)->GetMesh();
    // Submeshes without a material slot are skipped, as are slots beyond the last submesh.
    int n = std::min(mesh->SubMeshCount(), static_cast<int>(materials.size()));
    for (int i = 0; i < n; ++i) add(i, materials[static_cast<std::size_t>(i)]);
  }
  // Near opaque surfaces first lets the depth test reject what they hide; blended ones must lie
  // over what is already behind them, so they go last and farthest first.
  std::stable_sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.depth < b.depth; });
  std::stable_sort(blended.begin(), blended.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
  opaque.insert(opaque.end(), blended.begin(), blended.end());
  return opaque;
}

// ---- the frame ----

void RenderFrame() {
  auto& g = G();
  g.frame = {};
  const int width = Window::Width(), height = Window::Height();
  if (g.device) g.device->BeginFrame(width, height);

  // A copy, because pre-render handlers may create, destroy or disable cameras during the loop;
  // the Ref tells whether a camera still exists.
  std::vector<Ref<Camera>> cameras(Camera::AllCameras().begin(), Camera::AllCameras().end());
  std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
    bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
    // Cameras with a target texture go first, so that the screen's cameras can show this frame's
    // picture of it.
    if (ta != tb) return ta;
    return a->Depth() < b->Depth();
  });
  for (auto& camera : cameras) {
    // A pre-render handler of an earlier camera may have switched this one off.
    if (camera && camera->IsActiveAndEnabled()) detail::RenderCamera(*camera);
  }

  const auto& ui = UiRenderQueue::Commands();
  g.frame.uiCommands = static_cast<int>(ui.size());
  if (g.device) g.device->DrawUi(ui, width, height);
  // Cleared without a device too, or the commands would pile up from frame to frame.
  UiRenderQueue::Clear();

  detail::DebugGuiEndFrame(g.device != nullptr);
  // Has to come before SwapBuffers, after which the back buffer's contents are undefined.
  detail::ProcessScreenCaptures(g.device.get(), width, height);
  if (g.device) {
    Window::SwapBuffers();
    g.device->CollectGarbage();
    g.device->CheckErrors();
  }
  g.last = g.frame;
}

void Shutdown() {
  auto& g = G();
  g.device.reset();
  // Also sets `started` back to false, which lets EnsureGraphics register its hooks with the next
  // engine.
  g = GraphicsState{};
  Camera::onPreRender.Clear();
  UiRenderQueue::Clear();
  detail::ResetRenderSettings();
  detail::ResetScreenCaptures();
}

}  // namespace

bool Graphics::HasDevice() { return G().device != nullptr; }
const RenderStats& Graphics::LastFrameStats() { return G().last; }

std::vector<Renderer*> Graphics::VisibleRenderers(const Camera& camera) {
  const Frustum frustum = FrustumOf(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  const Scene only = camera.GetScene();
  std::vector<Renderer*> out;
  for (Renderer* r : Renderer::AllEnabled()) {
    GameObject* go = r->gameObject();
    if (!camera.SeesLayer(go->Layer())) continue;
    // A camera without a valid scene sees the renderers of all scenes.
    if (only.IsValid() && !(go->GetScene() == only)) continue;
    if (!HasSomethingToDraw(r) || !Touches(frustum, r->Bounds())) continue;
    out.push_back(r);
  }
  return out;
}

namespace detail {

void EnsureGraphics() {
  auto& g = G();
  // Safe to call repeatedly: the hooks are added once per engine, and a call before the engine is
  // initialised changes nothing, so a later one can still start the renderer.
  if (g.started || !Engine::IsInitialized()) return;
  g.started = true;
  Engine::AddFrameHook(FramePhase::Render, RenderFrame, 0);
  Engine::AddShutdownHook(Shutdown);
  if (Window::IsOpen() && !g.device) g.device = std::make_unique<GlDevice>();
}

void RenderCamera(Camera& camera) {
  auto& g = G();
  EnsureGraphics();
  if (g.nesting >= kMaxNestedRenders) {
    Debug::LogWarning(Str("Camera '", camera.Name(), "' not drawn: renders nested ", kMaxNestedRenders, " deep"));
    return;
  }
  ++g.nesting;
  // The handler may destroy this very camera, so `camera` is not touched again until the Ref has
  // been checked.
  Ref<Camera> self(&camera);
  Camera::onPreRender.Invoke(&camera);
  if (self) {
    ++g.frame.cameras;
    const auto& skybox = RenderSettings::Skybox();
    bool drawSky = camera.ClearFlags() == CameraClearFlags::Skybox && skybox;
    // Collected after the event, so whatever a handler moved, showed or hid counts in this render.
    // The items hold raw pointers and are used up before this call returns.
    std::vector<DrawItem> items = CollectDraws(camera);
    g.frame.drawCalls += static_cast<int>(items.size()) + (drawSky ? 1 : 0);
    RenderTexture* target = camera.TargetTexture().get();
    if (target && !target->IsCreated()) target->Create();
    if (g.device && g.device->BeginCamera(target, camera.PixelRect(), camera.ClearFlags(), camera.BackgroundColor())) {
      if (drawSky) {
        // The sky turns with the camera but does not move with it.
        Matrix4x4 view = camera.WorldToCameraMatrix();
        view.SetColumn(3, {0.0f, 0.0f, 0.0f, 1.0f});
        g.device->DrawSkybox(*skybox, (camera.ProjectionMatrix() * view).Inverse());
      }
      SceneLighting lighting = LightingFor(camera);
      DrawItems(*g.device, camera, items, lighting);
    }
  }
  // Reached for a destroyed camera as well; a return in between would use up a nesting level for
  // good.
  --g.nesting;
}

// Without a device there is no copy to make, and that counts as success; reading pixels back gives
// null instead.
bool PrepareRenderTexture(RenderTexture& texture) {
  return !G().device || G().device->EnsureRenderTarget(texture);
}

std::shared_ptr<Texture2D> ReadRenderTexture(RenderTexture& texture) {
  return G().device ? G().device->ReadPixels(&texture, 0, 0) : nullptr;
}

void OnGraphicsContextCreated() {
  EnsureGraphics();
  // EnsureGraphics makes the device itself if this call starts the renderer with the window open;
  // otherwise it is made here, for instance when the renderer started before the window.
  if (!G().device) G().device = std::make_unique<GlDevice>();
  DebugGuiContextCreated();
}

void OnGraphicsContextClosing() {
  // Both steps need the context still current, since dropping the device frees its GL objects.
  DebugGuiContextClosing();
  G().device.reset();
}

void OnGraphicsContextLost() {
  DebugGuiContextLost();
  // Abandon must come before the reset, so that the device's destructor has no GL copies left to
  // free.
  if (G().device) G().device->Abandon();
  G().device.reset();
}

}  // namespace detail

}  // namespace engine
