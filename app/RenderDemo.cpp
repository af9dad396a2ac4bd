/*
 * Fills a scene from code with a skybox, a camera, a directional light, a cube and a particle
 * emitter. RegisterRenderDemo hands Build to the scene manager under the scene's name.
 */
#include "app/RenderDemo.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace app {
namespace {

using namespace engine;

void Build(Scene) {
  RenderSettings::SetSkybox(std::make_shared<Material>("Skybox"));

  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::Skybox);
  camera->transform()->SetPosition({0.0f, 1.6f, -4.0f});
  // The target is the box's own position, which keeps the box in the middle of the frame where the
  // screenshot check looks for its colour. Move one and the other has to follow.
  camera->transform()->LookAt({0.0f, 0.5f, 0.0f});

  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->SetType(LightType::Directional);
  sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});

  GameObject* box = Primitives::CreateObject(PrimitiveType::Cube, "Box");
  box->transform()->SetPosition({0.0f, 0.5f, 0.0f});
  box->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
  box->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainColor(
      {RenderDemoColors::boxR, RenderDemoColors::boxG, RenderDemoColors::boxB, 1.0f});

  GameObject* smoke = GameObject::Create("Smoke");
  smoke->transform()->SetPosition({1.6f, 0.0f, 0.5f});
  smoke->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
  auto* particles = smoke->AddComponent<ParticleSystem>();
  // A rate of 25 and a lifetime of 2.5 leave about 62 particles alive at once.
  particles->SetEmissionRate(25.0f);
  particles->SetStartSpeed(0.8f);
  particles->SetStartLifetime(2.5f);
  // Each particle grows from 0.25 to 0.9 while its alpha falls from 0.8 to 0, so it fades out
  // instead of vanishing.
  particles->SetStartSize(0.25f);
  particles->SetEndSize(0.9f);
  particles->SetStartColor({0.9f, 0.9f, 0.9f, 0.8f});
  particles->SetEndColor({0.7f, 0.7f, 0.7f, 0.0f});
}

}  // namespace

void RegisterRenderDemo() { SceneManager::RegisterScene("RenderDemo", Build); }

}  // namespace app
