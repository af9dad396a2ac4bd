#pragma once
// CombustionShader: the game's "Custom/Combustion" shader, the cover that burns off a
// new car in the garage. It draws a lit cloth (_Color) and burns it away across the
// object's local bounds (_MinBound, _MaxBound) as _Progress runs from 0 (whole) to 1
// (gone): a noisy front sweeps from the top front to the bottom rear, led by a glowing
// edge (a quarter of _EdgeSize wide) in _FlameColor and followed by charred cloth
// (_BurnoutColor) over _BurnoutThickness such edges, darkened by _BurnoutStrength.
// Burnt cloth is not drawn, so the car shows through.

namespace engine {
class Shader;
}

namespace garage {

class CombustionShader {
 public:
  static constexpr const char* kName = "Custom/Combustion";

  CombustionShader() = delete;
  // Registers the shader (once per process) and answers it.
  static const engine::Shader* Register();
};

}  // namespace garage
