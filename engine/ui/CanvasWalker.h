#pragma once
// CanvasWalker: the graphics of every canvas in drawing order, back to front, with
// what the hierarchy above each adds: group alpha, pointer blocking and mask
// clipping. Drawing and pointer hits both read it.

#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;

struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;   // the canvas it draws with
  float alpha = 1.0f;         // canvas-group alpha above and at it
  bool clipped = false;
  Rect clip;                  // screen pixels, when clipped
  bool drawn = true;          // false for a mask graphic that is not shown
  bool raycastable = false;   // a raycast target under a raycaster, not blocked by a group
  int sortingOrder = 0;
  int depth = 0;              // position within its canvas
};

class CanvasWalker {
 public:
  static std::vector<UiElement> Collect();
};

}  // namespace engine
