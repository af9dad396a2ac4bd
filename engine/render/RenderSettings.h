#pragma once
// RenderSettings: scene-wide rendering values: the skybox material that cameras
// clearing to the skybox draw, the ambient light, and linear distance fog for the
// lit shaders. Reset when the engine starts.

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

class RenderSettings {
 public:
  // Null: cameras clearing to the skybox clear to their background colour.
  static const std::shared_ptr<Material>& Skybox();
  static void SetSkybox(std::shared_ptr<Material> material);

  static Color AmbientLight();
  static void SetAmbientLight(const Color& color);

  static bool Fog();
  static void SetFog(bool enabled);
  static Color FogColor();
  static void SetFogColor(const Color& color);
  // Fog is clear up to the start distance and full from the end distance on.
  static float FogStartDistance();
  static void SetFogStartDistance(float distance);
  static float FogEndDistance();
  static void SetFogEndDistance(float distance);
};

namespace detail {
void ResetRenderSettings();  // renderer shut-down
}  // namespace detail

}  // namespace engine
