#pragma once
// LayoutRebuilder: runs the layout pass (see LayoutElement.h) over a subtree.
// The user interface runs it over every canvas each frame after the late updates;
// call Rebuild directly when a script needs the sizes at once.

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void Rebuild(RectTransform* root);
};

}  // namespace engine
