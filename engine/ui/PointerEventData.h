#pragma once
// Event data handed to the event handlers.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// What a pointer hit: the topmost graphic of the topmost canvas, else a 3D collider.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Vector2 screenPosition;
  float distance = 0.0f;   // 0 for graphics
  int sortingOrder = 0;    // of the canvas hit
  int depth = 0;           // drawing position within it
};

struct BaseEventData {};

struct PointerEventData : BaseEventData {
  int pointerId = 0;            // touch index, or -1 for the mouse
  Vector2 position;             // screen pixels, origin at the lower left
  Vector2 delta;                // since the last sample of this pointer
  Vector2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object under the pointer
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerClick;     // the object a release over it would click
  Ref<GameObject> pointerDrag;      // the object receiving drags
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
};

}  // namespace engine
