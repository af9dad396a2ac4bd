#pragma once
// UiRenderQueue: what the user interface hands the renderer each frame. The UI
// submits draw commands (in back-to-front order) during the Render phase before
// the renderer's own hook; the renderer draws them over the 3D scene in order,
// then clears the queue. Headless, with nothing to draw on, the interface builds no
// commands at all unless a reader asks for them (SetCollectHeadless, as tests that
// look at what would be drawn do); commands submitted are collected and cleared.
//
// Positions are screen pixels with the origin at the bottom-left.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

struct UiDrawCommand {
  std::shared_ptr<Texture> texture;      // null: untextured (white)
  std::shared_ptr<Material> material;    // null: the built-in UI material
  bool clipped = false;
  Rect clip;                             // screen pixels, when clipped
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;    // triangles
};

class UiRenderQueue {
 public:
  static void Submit(UiDrawCommand command);
  static const std::vector<UiDrawCommand>& Commands();
  static void Clear();
  // Whether the interface builds its commands in a run without a graphics device
  // (false at start-up, every run).
  static void SetCollectHeadless(bool collect);
  static bool CollectHeadless();
};

}  // namespace engine
