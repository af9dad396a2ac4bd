#pragma once
// Two whole numbers (ranges of days, grid cells).

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x, int y) : x(x), y(y) {}

  constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine
