#pragma once
// TextAnchor: where a text sits in its rectangle, shared by the interface's texts and
// the diagnostics interface.

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

}  // namespace engine
