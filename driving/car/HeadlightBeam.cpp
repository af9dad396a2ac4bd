/*
 * Lays an additive glow strip in front of a car and keeps it in step with a light. Build makes the
 * object, mesh and material once and leaves the renderer off; LateUpdate then decides whether the
 * strip draws and how far it stretches along z. The brightness lives in the vertex colours, so
 * only the enabled flag and the scale change afterwards.
 */
#include "driving/car/HeadlightBeam.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace driving {

using engine::Color;
using engine::Vector3;

namespace {

constexpr int kRows = 12;     // along the beam
constexpr int kColumns = 8;   // across it
// Height above the parent's origin, so that the flat strip does not lie in the same plane as the
// road.
constexpr float kLift = 0.04f;

}  // namespace

std::shared_ptr<engine::Mesh> HeadlightBeam::BeamMesh() {
  std::vector<Vector3> vertices;
  std::vector<Color> colours;
  std::vector<engine::Vector2> uv;
  for (int row = 0; row <= kRows; ++row) {
    const float along = static_cast<float>(row) / kRows;
    const float z = along * kLength;
    const float halfWidth = 1.1f + along * 6.0f;
    // Brightest a few metres ahead, fading out towards the end.
    const float glow = std::min(along * 6.0f, 1.0f) * (1.0f - along) * (1.0f - along);
    for (int column = 0; column <= kColumns; ++column) {
      const float across = static_cast<float>(column) / kColumns * 2.0f - 1.0f;
      const float edge = 1.0f - across * across;
      // The edge factor is 1 on the middle line and 0 at both sides. The peak is at along = 1/6,
      // about 3.2 m ahead, where b = 0.55 * 0.69, roughly 0.38.
      const float b = 0.55f * glow * edge;
      vertices.emplace_back(across * halfWidth, 0.0f, z);
      colours.emplace_back(b, b * 0.93f, b * 0.78f, 1.0f);
      uv.emplace_back((across + 1.0f) * 0.5f, along);
    }
  }
  std::vector<int> triangles;
  // Each row has kColumns + 1 = 9 vertices, so c lies straight ahead of a in the next row.
  const int stride = kColumns + 1;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int a = row * stride + column, b = a + 1, c = a + stride, d = c + 1;
      // Clockwise seen from above.
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("HeadlightBeam");
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(colours));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

HeadlightBeam* HeadlightBeam::Build(engine::Transform* parent, float front, engine::Light* light) {
  engine::GameObject* go = engine::GameObject::Create("headlightBeam", parent);
  go->SetLayer(parent->gameObject()->Layer());
  go->transform()->SetLocalPosition({0.0f, kLift, front});
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BeamMesh());
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Emissive");
  material->SetBlend(engine::BlendMode::Additive);
  renderer->SetSharedMaterial(std::move(material));
  renderer->SetEnabled(false);
  auto* beam = go->AddComponent<HeadlightBeam>();
  beam->m_light = light;
  beam->m_renderer = renderer;
  return beam;
}

void HeadlightBeam::LateUpdate() {
  engine::Light* light = m_light.Get();
  engine::MeshRenderer* renderer = m_renderer.Get();
  if (!renderer) return;
  const bool on = light && light->Enabled() && light->gameObject()->ActiveInHierarchy() && light->Intensity() > 0.0f;
  renderer->SetEnabled(on);
  // Only the length scales, not the width: a range of 19 gives 1, and a range of 30 or more stays
  // at 30 / 19, about 1.58.
  if (on) transform()->SetLocalScale({1.0f, 1.0f, std::min(light->Range(), kMaxLength) / kLength});
}

}  // namespace driving
