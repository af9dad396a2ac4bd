#pragma once
// GizmosUtils: wire arrows for editor views. The game has no editor view, so these
// draw nothing.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace framework {

class GizmosUtils {
 public:
  static void DrawWireArrow(const engine::Vector3&, const engine::Vector3&) {}
  static void DrawWireArrow(const engine::Vector3&, const engine::Vector3&, const engine::Color&) {}
  static void DrawWireArrow(const engine::Vector2&, const engine::Vector2&, float) {}
  static void DrawWireArrow(const engine::Vector2&, const engine::Vector2&, float, const engine::Color&) {}
};

}  // namespace framework
