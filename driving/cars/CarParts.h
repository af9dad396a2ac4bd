#pragma once
// Small builders shared by the player car and traffic car templates, which make
// their cars from primitive meshes.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace driving::carparts {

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
