#pragma once
// RectLayoutUtils: small helpers for interface rectangles.

#include <initializer_list>

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace framework {

class RectLayoutUtils {
 public:
  // Moves the pivot to the centre without moving the element on screen.
  static void CenterPivot(engine::RectTransform* rect);
  // The component-wise product of the vectors; (1, 1) for none.
  static engine::Vector2 MultiplyV2(std::initializer_list<engine::Vector2> vectors);
  template <typename... V>
  static engine::Vector2 MultiplyV2(const V&... vectors) {
    return MultiplyV2({engine::Vector2(vectors)...});
  }
};

}  // namespace framework
