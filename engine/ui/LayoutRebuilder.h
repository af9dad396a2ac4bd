#pragma once
// LayoutRebuilder: runs the layout pass (see LayoutElement.h) over a subtree.
// The user interface runs it over every canvas each frame after the late updates;
// call Rebuild directly when a script needs the sizes at once.

namespace engine {

class Behaviour;
class RectTransform;

class LayoutRebuilder {
 public:
  // Only layout groups and fitters (controllers) read sizes and set rectangles: each
  // outermost active controller under root lays out its part of the tree.
  static void Rebuild(RectTransform* root);

  // The active controllers, which the layout pass starts from (their OnEnable and
  // OnDisable keep the list).
  static void TrackController(Behaviour* controller);
  static void UntrackController(Behaviour* controller);
};

}  // namespace engine
