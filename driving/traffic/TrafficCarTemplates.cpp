#include "driving/traffic/TrafficCarTemplates.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include "driving/cars/CarParts.h"
#include "driving/traffic/Bot.h"
#include "content/audio/AudioGroupMember.h"
#include "content/audio/SoundAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "multiplayer/replica/MPShare.h"
#include "platform/network/NetworkView.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The materials of a car's body, one sub-mesh each.
enum class Finish : int { Paint = 0, Glass = 1, Trim = 2, Cargo = 3, Lamp = 4 };
constexpr int kFinishCount = 5;

struct BodyBox {
  Vector3 size;
  Vector3 center;
  Finish finish;
};

// One kind of traffic car; lengths in metres along z, the origin on the road
// under the middle of the car.
struct Shape {
  const char* name;
  Vector3 size;  // width, height, length: the body collider
  float mass;
  float wheelRadius;
  float wheelWidth;
  float frontAxle;  // z of the front and rear axles
  float rearAxle;
  std::vector<BodyBox> boxes;
};

const std::array<Shape, 4>& Shapes() {
  static const std::array<Shape, 4> shapes = {{
      {"Sedan",
       {1.8f, 1.45f, 4.6f},
       1200.0f,
       0.33f,
       0.22f,
       1.4f,
       -1.35f,
       {{{1.8f, 0.65f, 4.6f}, {0.0f, 0.55f, 0.0f}, Finish::Paint},      // chassis
        {{1.62f, 0.55f, 2.3f}, {0.0f, 1.15f, -0.2f}, Finish::Glass}}},  // cabin
      {"Hatchback",
       {1.75f, 1.5f, 3.9f},
       1000.0f,
       0.31f,
       0.21f,
       1.2f,
       -1.2f,
       {{{1.75f, 0.65f, 3.9f}, {0.0f, 0.55f, 0.0f}, Finish::Paint},    // chassis
        {{1.6f, 0.62f, 2.2f}, {0.0f, 1.18f, -0.5f}, Finish::Glass}}},  // cabin
      {"Van",
       {2.0f, 2.2f, 5.1f},
       1900.0f,
       0.36f,
       0.24f,
       1.75f,
       -1.6f,
       {{{2.0f, 1.75f, 4.2f}, {0.0f, 1.3f, -0.45f}, Finish::Paint},  // box
        {{2.0f, 0.9f, 0.9f}, {0.0f, 0.8f, 2.1f}, Finish::Paint},     // nose
        {{1.9f, 0.6f, 0.1f}, {0.0f, 1.7f, 1.66f}, Finish::Glass}}},  // windscreen
      {"Truck",
       {2.5f, 3.3f, 8.5f},
       6000.0f,
       0.5f,
       0.35f,
       2.9f,
       -2.8f,
       {{{2.2f, 0.4f, 8.5f}, {0.0f, 0.7f, 0.0f}, Finish::Trim},      // frame
        {{2.5f, 2.5f, 2.2f}, {0.0f, 1.75f, 3.1f}, Finish::Paint},    // cab
        {{2.3f, 0.8f, 0.1f}, {0.0f, 2.4f, 4.21f}, Finish::Glass},    // windscreen
        {{2.5f, 2.6f, 5.9f}, {0.0f, 2.0f, -1.2f}, Finish::Cargo}}},  // cargo
  }};
  return shapes;
}

const std::array<Color, 8> kPaints = {{
    {0.75f, 0.1f, 0.1f, 1.0f},    // red
    {0.12f, 0.25f, 0.65f, 1.0f},  // blue
    {0.92f, 0.92f, 0.9f, 1.0f},   // white
    {0.6f, 0.62f, 0.65f, 1.0f},   // silver
    {0.95f, 0.75f, 0.1f, 1.0f},   // yellow
    {0.15f, 0.45f, 0.2f, 1.0f},   // green
    {0.1f, 0.1f, 0.12f, 1.0f},    // black
    {0.9f, 0.42f, 0.08f, 1.0f},   // orange
}};

using carparts::Child;
using carparts::Draw;

std::shared_ptr<engine::Material> Lit(const Color& color) { return carparts::MakeMaterial("Lit", color); }

engine::BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

// The car's static body as one mesh: its boxes and the rear lamps, a sub-mesh per finish,
// so a car draws with few renderers.
std::shared_ptr<engine::Mesh> BodyMesh(const Shape& shape) {
  std::vector<BodyBox> boxes = shape.boxes;
  for (float side : {-1.0f, 1.0f}) {
    boxes.push_back({{0.35f, 0.15f, 0.05f},
                     {side * (shape.size.x / 2.0f - 0.3f), 0.8f, -shape.size.z / 2.0f - 0.02f},
                     Finish::Lamp});
  }
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector4> tangents;
  std::vector<engine::Vector2> uv;
  std::array<std::vector<int>, kFinishCount> triangles;
  for (const BodyBox& box : boxes) {
    const auto part = engine::Primitives::Box(box.size);
    const int first = static_cast<int>(vertices.size());
    for (const Vector3& v : part->Vertices()) vertices.push_back(v + box.center);
    normals.insert(normals.end(), part->Normals().begin(), part->Normals().end());
    tangents.insert(tangents.end(), part->Tangents().begin(), part->Tangents().end());
    uv.insert(uv.end(), part->Uv().begin(), part->Uv().end());
    for (int index : part->GetTriangles()) triangles[static_cast<std::size_t>(box.finish)].push_back(first + index);
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName(engine::Str("Traffic", shape.name));
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTangents(std::move(tangents));
  mesh->SetUv(std::move(uv));
  mesh->SetSubMeshCount(kFinishCount);
  for (int finish = 0; finish < kFinishCount; ++finish) {
    mesh->SetTriangles(std::move(triangles[static_cast<std::size_t>(finish)]), finish);
  }
  return mesh;
}

void AddWheel(const char* name, Transform* root, const Shape& shape, float side, float z, int layer,
              const std::shared_ptr<engine::Material>& tyre) {
  GameObject* wheel =
      Child(name, root, {side * (shape.size.x / 2.0f - shape.wheelWidth / 2.0f), shape.wheelRadius, z}, layer);
  // The tyre lies across the car so that the wheel rolls about its own x axis.
  GameObject* mesh = Child("tyre", wheel->transform(), Vector3::Zero(), layer);
  mesh->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
  Draw(mesh, engine::Primitives::Cylinder(shape.wheelRadius, shape.wheelWidth, 16), tyre);
}

void AddRearLight(const char* name, Transform* root, const Shape& shape, float side, int layer) {
  GameObject* go = Child(name, root, {side * (shape.size.x / 2.0f - 0.3f), 0.8f, -shape.size.z / 2.0f}, layer);
  go->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  auto* light = go->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Spot);
  light->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  light->SetIntensity(0.9f);
  light->SetRange(6.0f);
  light->SetSpotAngle(100.0f);
}

// A traffic car; its room replica (replica set) has no driver, a solid body and its
// wheels under "LOD0" as "MPFL", "MPFR", "MPRL", "MPRR".
GameObject* BuildCar(int index, bool replica) {
  const Shape& shape = Shapes()[static_cast<std::size_t>(TrafficCarTemplates::KindOf(index))];
  const int layer = engine::LayerMask::NameToLayer("traffic");
  const Vector3& size = shape.size;

  GameObject* car = GameObject::Create(engine::Str("Traffic", shape.name, index));
  car->SetLayer(layer);
  Transform* root = car->transform();

  auto* body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(shape.mass);
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  // A replica is moved by its stream: the physics step applies the owner's velocity.
  body->SetIsKinematic(!replica);

  // The body collider comes first: the driver takes the first box collider of its car.
  Box(Child("col", root, {0.0f, size.y / 2.0f, 0.0f}, layer), size, !replica);
  Transform* parts = replica ? Child("LOD0", root, Vector3::Zero(), layer)->transform() : root;

  const auto trim = Lit({0.08f, 0.08f, 0.08f, 1.0f});
  auto lamp = std::make_shared<engine::Material>("Emissive");
  lamp->SetMainColor({0.9f, 0.05f, 0.05f, 1.0f});
  GameObject* visual = Child("body", parts, Vector3::Zero(), layer);
  visual->AddComponent<engine::MeshFilter>()->SetSharedMesh(BodyMesh(shape));
  visual->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
      {Lit(kPaints[static_cast<std::size_t>((index + index / 4) % kPaints.size())]), Lit({0.12f, 0.14f, 0.18f, 1.0f}),
       trim, Lit({0.85f, 0.85f, 0.82f, 1.0f}), lamp});

  AddWheel(replica ? "MPFL" : "FL", parts, shape, -1.0f, shape.frontAxle, layer, trim);
  AddWheel(replica ? "MPFR" : "FR", parts, shape, 1.0f, shape.frontAxle, layer, trim);
  AddWheel(replica ? "MPRL" : "BL", parts, shape, -1.0f, shape.rearAxle, layer, trim);
  AddWheel(replica ? "MPRR" : "BR", parts, shape, 1.0f, shape.rearAxle, layer, trim);
  // At the height of the car's origin: the car turns to look from it, so any height would pitch the car.
  Child("rAxle", root, {0.0f, 0.0f, shape.rearAxle}, layer);
  AddRearLight("RLight", root, shape, 1.0f, layer);
  AddRearLight("LLight", root, shape, -1.0f, layer);

  // Reaches a lane and a half to each side, so a car overtaking in a neighbouring lane passes through it.
  Box(Child("sensor", root, {0.0f, 1.0f, 0.0f}, engine::LayerMask::NameToLayer("Sensor")),
      {size.x + 7.0f, 2.0f, size.z + 2.0f}, true);

  // The engine's hum loops; the driver's pitch and volume follow its speed.
  auto* sound = car->AddComponent<engine::AudioSource>();
  sound->SetClip(content::SoundAssets::NonLanguage("Traffic Engine"));
  sound->SetLoop(true);
  sound->SetVolume(0.0f);
  car->AddComponent<content::AudioGroupMember>();
  // In a room the master streams its traffic to the other players' replicas.
  auto* share = car->AddComponent<multiplayer::MPShare>();
  share->remote = replica;
  car->AddComponent<platform::NetworkView>()->observedComponents.emplace_back(share);
  if (!replica) car->AddComponent<Bot>();
  return car;
}

}  // namespace

std::string TrafficCarTemplates::Key(int index) { return engine::Str("Traffic/", index); }

TrafficCarKind TrafficCarTemplates::KindOf(int index) { return static_cast<TrafficCarKind>(((index % 4) + 4) % 4); }

void TrafficCarTemplates::Register() {
  for (int i = 0; i < TemplateCount; ++i) {
    engine::Resources::RegisterTemplate(Key(i), [i] { return BuildCar(i, false); });
  }
}

engine::GameObject* TrafficCarTemplates::BuildReplica(int index) { return BuildCar(index, true); }

void TrafficCarTemplates::ConfigureSensorLayer() {
  const int sensor = engine::LayerMask::NameToLayer("Sensor");
  const int player = engine::LayerMask::NameToLayer("player");
  const int ghost = engine::LayerMask::NameToLayer("Reset");
  for (int layer = 0; layer < engine::LayerMask::LayerCount; ++layer) {
    if (engine::LayerMask::LayerToName(layer).empty()) continue;
    engine::Physics::IgnoreLayerCollision(sensor, layer, layer != player && layer != ghost);
  }
}

}  // namespace driving
