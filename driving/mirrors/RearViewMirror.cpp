/*
 * Assembles the mirror as a holder with two children, a frame and a glass, and wires the glass for
 * both quality levels. One render texture links the parts: the MirrorObject draws into it and the
 * "good" material shows it. The settings loader gets both materials and the mirror last, once they
 * are complete.
 */
#include "driving/mirrors/RearViewMirror.h"

#include <memory>
#include <vector>

#include "driving/mirrors/MirrorObject.h"
#include "economy/settings/CarMirrorSettingsLoader.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kWidth = 0.26f;
constexpr float kHeight = 0.075f;

std::shared_ptr<engine::Material> Plain(const char* shader, const Color& color) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetMainColor(color);
  return material;
}

}  // namespace

MirrorObject* RearViewMirror::Build(engine::Transform* parent, const Vector3& at, const Vector3& eye) {
  GameObject* holder = GameObject::Create("rearMirrorHolder", parent);
  holder->SetLayer(parent->gameObject()->Layer());
  holder->transform()->SetLocalPosition(at);
  // The glass faces its -z: half-way between the driver's eye and straight back.
  const Vector3 toEye = (eye - at).Normalized();
  // The half-way direction sends the driver's line of sight straight back. With the eye at 45
  // degrees from straight back, the glass turns by 22.5. LookRotation aims +z, hence the minus
  // sign.
  const Vector3 facing = (toEye + Vector3::Back()).Normalized();
  holder->transform()->SetLocalRotation(engine::Quaternion::LookRotation(-facing, Vector3::Up()));

  GameObject* frame = GameObject::Create("rearMirrorFrame", holder->transform());
  frame->SetLayer(holder->Layer());
  // Moved along +z, behind the glass; being 0.02 wider and higher, the frame shows as a rim around
  // it.
  frame->transform()->SetLocalPosition({0.0f, 0.0f, 0.012f});
  frame->AddComponent<engine::MeshFilter>()->SetSharedMesh(
      engine::Primitives::Box({kWidth + 0.02f, kHeight + 0.02f, 0.02f}));
  frame->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Plain("Lit", {0.04f, 0.04f, 0.045f, 1.0f}));

  GameObject* glass = GameObject::Create("rearMirror", holder->transform());
  glass->SetLayer(holder->Layer());
  // The picture is seen from the camera's side: mirrored left to right.
  auto mesh = engine::Primitives::Quad(kWidth, kHeight);
  std::vector<engine::Vector2> uv = mesh->Uv();
  // Only u is flipped, so 0.25 becomes 0.75.
  for (engine::Vector2& p : uv) p.x = 1.0f - p.x;
  mesh->SetUv(std::move(uv));
  glass->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* renderer = glass->AddComponent<engine::MeshRenderer>();
  // Only a starting size: MirrorObject::TryRender resizes the texture to the part of the screen
  // the mirror covers.
  auto texture = std::make_shared<engine::RenderTexture>(64, 32, 24);
  auto good = Plain("Unlit", Color::White());
  good->SetMainTexture(texture);
  auto simple = Plain("Lit", {0.22f, 0.25f, 0.3f, 1.0f});
  simple->SetFloat("_Glossiness", 0.9f);
  renderer->SetSharedMaterial(simple);

  auto* mirror = glass->AddComponent<MirrorObject>();
  mirror->m_renderTexture = texture;
  mirror->m_referenceMesh = mesh;
  mirror->m_farClipPlane = 150.0f;
  // The mirror starts switched off, with the simple material on the renderer. The loader's four
  // fields must be filled before UpdateSettings() chooses between the two looks.
  mirror->SetEnabled(false);
  auto* settings = glass->AddComponent<economy::CarMirrorSettingsLoader>();
  settings->m_renderer = renderer;
  settings->m_simpleMaterial = simple;
  settings->m_goodMaterial = good;
  settings->m_mirrorObject = mirror;
  settings->UpdateSettings();
  return mirror;
}

}  // namespace driving
