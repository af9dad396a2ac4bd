/*
 * Picks a sign once at start, then adds a small step to the skybox material's rotation each frame,
 * drawing a fresh speed every time. Without a skybox nothing changes.
 */
#include "driving/camera/Sky.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace driving {

void Sky::Start() { k = engine::Random::Value() < 0.5f ? -1 : 1; }

void Sky::Update() {
  const auto& skybox = engine::RenderSettings::Skybox();
  if (!skybox) return;
  const float speed = engine::Random::Range(speedMin, speedMax) * static_cast<float>(k);
  skybox->SetFloat("_Rotation", skybox->GetFloat("_Rotation") + engine::Time::DeltaTime() * speed);
}

}  // namespace driving
