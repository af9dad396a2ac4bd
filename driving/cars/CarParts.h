#pragma once
// Small builders shared by the player car and traffic car templates, which make
// their cars from primitive meshes.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace driving::carparts {

// A player car's body, in metres: the origin lies on the road under the middle of the car.
struct CarShape {
  engine::Vector3 size;   // width, height, length of the lower body
  engine::Vector3 cabin;  // width, height, length of the glasshouse
  float cabinOffset;      // z of the cabin's middle
  float wheelRadius;
  float frontAxle, rearAxle;  // z of the axles
};

// Each car has its own body (hatchback, sedan, coupé, muscle car, rally car or hypercar).
inline CarShape CarShapeOf(const std::string& carId) {
  if (carId == "street") return {{1.82f, 0.62f, 4.55f}, {1.6f, 0.52f, 2.3f}, -0.15f, 0.33f, 1.4f, -1.35f};
  if (carId == "coupe") return {{1.85f, 0.55f, 4.4f}, {1.55f, 0.45f, 1.9f}, -0.35f, 0.34f, 1.35f, -1.3f};
  if (carId == "muscle") return {{1.95f, 0.66f, 4.8f}, {1.62f, 0.46f, 2.0f}, -0.5f, 0.36f, 1.5f, -1.45f};
  if (carId == "rally") return {{1.8f, 0.7f, 4.2f}, {1.6f, 0.58f, 2.2f}, -0.3f, 0.35f, 1.3f, -1.25f};
  if (carId == "hyper") return {{2.0f, 0.48f, 4.6f}, {1.45f, 0.36f, 1.7f}, -0.1f, 0.35f, 1.45f, -1.4f};
  return {{1.75f, 0.65f, 3.95f}, {1.6f, 0.6f, 2.2f}, -0.4f, 0.31f, 1.2f, -1.2f};  // a hatchback
}

inline std::shared_ptr<engine::Material> MakeMaterial(const char* shader, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetMainColor(color);
  return material;
}

// A child object at a local position on the given layer.
inline engine::GameObject* Child(const char* name, engine::Transform* parent, const engine::Vector3& localPosition,
                                 int layer) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetLayer(layer);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

// Gives the object a mesh drawn with one material.
inline engine::MeshRenderer* Draw(engine::GameObject* go, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material) {
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace driving::carparts
