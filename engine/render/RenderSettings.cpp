/*
 * Holds one shared set of scene rendering values behind static functions. Getters read the set
 * directly, while setters reach the same object through Edit(), which first makes sure the
 * graphics are started. The reset overwrites the whole set in one assignment.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

struct Values {
  std::shared_ptr<Material> skybox;
  Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
};

Values& V() {
  static Values v;
  return v;
}

// Setting a value starts the renderer, whose shut-down puts the defaults back.
Values& Edit() {
  detail::EnsureGraphics();
  return V();
}

}  // namespace

// The reference is to the stored pointer itself, so it shows later calls of SetSkybox and the
// reset. Copy it to keep a particular material alive.
const std::shared_ptr<Material>& RenderSettings::Skybox() { return V().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { Edit().skybox = std::move(material); }
Color RenderSettings::AmbientLight() { return V().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { Edit().ambient = color; }
bool RenderSettings::Fog() { return V().fog; }
void RenderSettings::SetFog(bool enabled) { Edit().fog = enabled; }
Color RenderSettings::FogColor() { return V().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Edit().fogColor = color; }
float RenderSettings::FogStartDistance() { return V().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { Edit().fogStart = distance; }
float RenderSettings::FogEndDistance() { return V().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { Edit().fogEnd = distance; }

// A fresh Values brings back each member's initialiser and drops this reference to the skybox
// material.
void detail::ResetRenderSettings() { V() = Values{}; }

}  // namespace engine
