/*
 * Registers one object template per readable hunt target asset, whose factory builds the car only
 * when it is instantiated. Build starts from a traffic car, swaps its visible body for the
 * exterior of the car the hunt names, then adds the CarHunterTarget, a marker on the colliders,
 * the arrow and the hit sound. Register has to run before CarHunterSO::GetTargetInstance asks for
 * the same TemplateKey, and the traffic car templates must be available by the time a car is
 * built.
 */
#include "driving/hunting/HunterTargetTemplates.h"

#include "driving/cars/CarBody.h"

#include <memory>
#include <vector>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarParts.h"
#include "driving/cars/CarResource.h"
#include "driving/hunting/CarHunterArrow.h"
#include "driving/hunting/CarHunterSO.h"
#include "driving/hunting/CarHunterTarget.h"
#include "driving/hunting/CarHunterTargetCollider.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace driving {

using engine::GameObject;
using engine::Vector3;

namespace {

// The traffic body a target drives in: a sedan, or a hatchback for the rally car.
int TrafficTemplateOf(const std::string& carId) { return carId == "rally" ? 1 : 0; }

// A pyramid pointing down, its tip at the origin.
std::shared_ptr<engine::Mesh> ArrowHead(float width, float height) {
  const float h = width / 2.0f;
  const Vector3 tip(0.0f, 0.0f, 0.0f);
  const Vector3 base[4] = {{-h, height, -h}, {h, height, -h}, {h, height, h}, {-h, height, h}};
  std::vector<Vector3> vertices, normals;
  std::vector<int> triangles;
  // Faces share no vertices, so each keeps one flat normal and the edges stay sharp: 4 sides and 2
  // base triangles give 18 vertices. The order of the corners sets both the winding and the
  // normal.
  auto face = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    for (const Vector3& v : {a, b, c}) {
      triangles.push_back(static_cast<int>(vertices.size()));
      vertices.push_back(v);
      normals.push_back(n);
    }
  };
  for (int i = 0; i < 4; ++i) face(tip, base[(i + 1) % 4], base[i]);
  face(base[0], base[1], base[2]);
  face(base[0], base[2], base[3]);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("HuntArrowHead");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles), 0);
  return mesh;
}

void AddArrow(GameObject* car, float roof) {
  auto gold = carparts::MakeMaterial("Emissive", engine::Color(1.0f, 0.78f, 0.1f, 1.0f));
  gold->SetFloat("_Brightness", 1.6f);
  GameObject* holder = carparts::Child("ArrowHolder", car->transform(), {0.0f, roof + 1.2f, 0.0f}, car->Layer());
  GameObject* arrow = carparts::Child("Arrow", holder->transform(), Vector3::Zero(), car->Layer());
  carparts::Draw(carparts::Child("head", arrow->transform(), Vector3::Zero(), car->Layer()), ArrowHead(1.0f, 0.9f), gold);
  carparts::Draw(carparts::Child("shaft", arrow->transform(), {0.0f, 1.25f, 0.0f}, car->Layer()),
                 engine::Primitives::Box({0.35f, 0.8f, 0.35f}), gold);
  // The tweens move the inner arrow, not the holder, so the bob is measured from the holder. With
  // a roof at 1.5 the holder sits at 2.7 and the tip swings between 2.7 and 3.7; the tip is the
  // arrow's origin, so the scaling does not shift it.
  holder->AddComponent<CarHunterArrow>()->_obj = arrow->transform();
}

GameObject* Build(const CarHunterSO& hunt) {
  // The template ID doubles as the car ID: it picks the traffic template, the "Cars/" resource and
  // the body shape, so it has to match a car's ID.
  const std::string& carId = hunt.StringTemplateID();
  GameObject* car = engine::Resources::Instantiate(TrafficCarTemplates::Key(TrafficTemplateOf(carId)));
  if (!car) return nullptr;
  car->SetName("HuntTarget_" + carId);

  // The body of the car it unlocks, in that car's paint, in place of the traffic body.
  if (auto resource = CarResource::Load("Cars/" + carId)) {
    // The traffic body is hidden only once the car's resource has loaded; otherwise the target
    // keeps its traffic look and an error is logged.
    if (engine::Transform* body = car->transform()->FindDeep("body")) body->gameObject()->SetActive(false);
    GameObject* exterior = carparts::Child("exterior", car->transform(), Vector3::Zero(), car->Layer());
    auto paint = carparts::MakeMaterial("CarPaint", resource->config().defaultPaintColor());
    paint->SetColor("_FreshnelColor", resource->config().defaultAttenuationColor());
    PlayerCarTemplates::BuildExterior(exterior->transform(), paint, "shell", CarBody::ForCar(carId));
  } else {
    engine::Debug::LogError(engine::Str("HunterTargetTemplates: no car '", carId, "' to dress the hunt target as"));
  }

  auto* target = car->AddComponent<CarHunterTarget>();
  // Runs after the exterior is built, so a collider added there is marked too. An object with
  // several colliders gets a single marker.
  for (engine::Collider* collider : car->GetComponentsInChildren<engine::Collider>(true)) {
    collider->gameObject()->GetOrAddComponent<CarHunterTargetCollider>()->_carHunterTarget = target;
  }
  // The body collider "col" stands on the road: its height is the roof's.
  float roof = 1.5f;
  if (engine::Transform* col = car->transform()->FindDeep("col")) {
    if (auto* box = col->gameObject()->GetComponent<engine::BoxCollider>()) roof = box->Size().y;
  }
  AddArrow(car, roof);
  target->_audioSource = PlayerCarTemplates::AddSound("hitSound", car->transform(), "Hit", false);
  return car;
}

}  // namespace

void HunterTargetTemplates::Register() {
  for (const std::string& path : engine::Resources::List("CarHunters")) {
    std::shared_ptr<CarHunterSO> hunt = CarHunterSO::Load(path);
    if (!hunt) continue;
    // The lambda holds its own shared pointer, which keeps the hunt data alive for cars built long
    // after this loop ends.
    engine::Resources::RegisterTemplate(hunt->TemplateKey(), [hunt] { return Build(*hunt); });
  }
}

}  // namespace driving
