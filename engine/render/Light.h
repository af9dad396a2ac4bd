#pragma once
// Light: the scene's directional light (the sun; lit shaders use the first
// enabled one) and spot lights (headlights; lit shaders use the four nearest
// that reach an object). A spot light shines along its transform's forward axis
// within SpotAngle (the full cone, degrees) and fades out over Range.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType : int { Spot = 0, Directional = 1 };

class Light : public Behaviour {
 public:
  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
  float Range() const { return range_; }
  void SetRange(float range) { range_ = range < 0.0f ? 0.0f : range; }
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees);

  void OnEnable() override;
  void OnDisable() override;
  // Enabled lights on active objects, in the order they were enabled.
  static const std::vector<Light*>& AllEnabled();

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
};

}  // namespace engine
