/*
 * Keeps the user interface's state in one static module and drives it from frame hooks that State
 * registers. Canvases enter and leave a list of refs; the late update sizes and lays out the
 * active root ones. The render step then walks the collected elements, has the visible graphics
 * build their meshes, and places the vertices on the screen. The resulting commands gather in a
 * local vector, where neighbours that draw alike merge before they go to the render queue.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Module {
  bool hooked = false;
  UiSystem::Data data;
};

Module& M() {
  static Module m;
  return m;
}

void ProcessInput() {
  if (EventSystem* es = EventSystem::current()) es->Process();
}

// Where a graphic's mesh points land on the screen: through its transform, and for a
// world-space canvas through the main camera.
struct Placement {
  const Matrix4x4* toWorld = nullptr;
  const Camera* camera = nullptr;  // a world-space canvas's view

  Vector2 operator()(const Vector2& p) const {
    const Vector3 world = toWorld->MultiplyPoint3x4(Vector3(p, 0.0f));
    // Without a camera, world x and y are used as screen coordinates directly and z is dropped.
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
  }
};

// A world-space graphic is drawn only when all of it is in front of the camera.
bool InFront(const UiMesh& mesh, const Placement& place) {
  for (const UiMesh::Piece& piece : mesh.Pieces()) {
    for (const UiVertex& v : piece.vertices) {
      const Vector3 world = place.toWorld->MultiplyPoint3x4(Vector3(v.position, 0.0f));
      // One vertex at or before the near plane rejects the whole graphic, since vertices are
      // projected one by one and no triangle is cut here.
      if (place.camera->WorldToViewportPoint(world).z <= place.camera->NearClipPlane()) return false;
    }
  }
  return true;
}

bool IsWorldSpace(Canvas* canvas) {
  // The root decides, so a nested canvas counts as world-space when its root is.
  Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  return root && root->GetRenderMode() == RenderMode::WorldSpace;
}

// Adds a piece to the queue, merged into the previous command when they draw alike.
void Submit(std::vector<UiDrawCommand>& commands, const UiMesh::Piece& piece, const UiElement& e,
            const Placement& place, const Color& tint) {
  // Only the last command is compared: merging into an earlier one would put this piece beneath
  // whatever was drawn in between. Clip rectangles matter only when both sides are clipped.
  const bool sameAsLast = !commands.empty() && commands.back().texture == piece.texture &&
                          commands.back().material == e.graphic->material() && commands.back().clipped == e.clipped &&
                          (!e.clipped || commands.back().clip == e.clip);
  if (!sameAsLast) {
    UiDrawCommand c;
    c.texture = piece.texture;
    c.material = e.graphic->material();
    c.clipped = e.clipped;
    c.clip = e.clip;
    commands.push_back(std::move(c));
  }
  UiDrawCommand& c = commands.back();
  const auto base = static_cast<std::uint32_t>(c.vertices.size());
  for (const UiVertex& v : piece.vertices) {
    Color col = static_cast<Color>(v.color) * tint;
    col.a *= e.alpha;
    c.vertices.push_back(UiVertex{place(v.position), v.uv, Color32(col)});
  }
  // Piece indices start at 0, so they move past the vertices already in the command: after one
  // quad, index 2 becomes 6.
  for (std::uint32_t i : piece.indices) c.indices.push_back(base + i);
}

}  // namespace

UiSystem::Data& UiSystem::State() {
  Module& m = M();
  // Before Engine::Init the data can be used but nothing is hooked; hooking waits for the first
  // call after it.
  if (!m.hooked && Engine::IsInitialized()) {
    m.hooked = true;
    Engine::AddFrameHook(FramePhase::Input, &ProcessInput, 100);
    Engine::AddFrameHook(FramePhase::LateUpdate, &UiSystem::UpdateCanvases, 1000);
    Engine::AddFrameHook(FramePhase::Render, &UiSystem::SubmitDrawCommands, -100);
    Engine::AddShutdownHook([] {
      // The fresh Module also resets hooked, so a later engine run registers its hooks again.
      M() = Module{};
      UiRenderQueue::Clear();
    });
  }
  return m.data;
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
  auto& list = State().canvases;
  // Drops dead refs and any earlier entry of this canvas, so registering twice lists it once, at
  // the end.
  std::erase_if(list, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
  list.emplace_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase_if(State().canvases, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() {
  std::vector<Canvas*> out;
  for (auto& c : State().canvases) {
    if (Canvas* canvas = c.Get()) out.push_back(canvas);
  }
  return out;
}

void UiSystem::UpdateCanvases() {
  // Canvases returns a separate vector, so a canvas registering or unregistering during layout
  // does not disturb this loop.
  for (Canvas* c : Canvases()) {
    if (c->IsRootCanvas() && c->IsActiveAndEnabled()) {
      c->UpdateRootRect();
      LayoutRebuilder::Rebuild(c->rectTransform());
    }
  }
}

void UiSystem::SubmitDrawCommands() {
  // Clearing comes before the early return, so no commands of an earlier frame stay queued when
  // nothing is built.
  UiRenderQueue::Clear();
  // Nothing to draw on and nobody reading: the interface's meshes are not built.
  if (!Graphics::HasDevice() && !UiRenderQueue::CollectHeadless()) return;
  std::vector<UiDrawCommand> commands;
  UiMesh mesh;
  for (const UiElement& e : CanvasWalker::Collect()) {
    if (!e.drawn || e.alpha <= 0.0f) continue;
    const Color tint = e.graphic->Tint();
    if (tint.a <= 0.0f || e.graphic->color().a <= 0.0f) continue;
    e.graphic->BuildMesh(mesh);
    Placement place;
    place.toWorld = &e.graphic->transform()->LocalToWorldMatrix();
    if (IsWorldSpace(e.canvas)) {
      place.camera = Camera::Main();
      if (!place.camera || !InFront(mesh, place)) continue;
    }
    for (const UiMesh::Piece& piece : mesh.Pieces()) {
      // A piece without indices would draw nothing, yet could open a new command and split two
      // that would have merged.
      if (!piece.indices.empty()) Submit(commands, piece, e, place, tint);
    }
  }
  for (auto& c : commands) UiRenderQueue::Submit(std::move(c));
}

}  // namespace engine
