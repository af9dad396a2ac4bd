/*
 * Builds whole player cars in code and registers one factory for each car asset that loads.
 * Register only stores the factories; the tree of objects is made when a template is instantiated.
 * Build then works from the car's shape and configuration: materials first, then body, cabin,
 * colliders, wheels, smoke and sounds, and at the end the root's components with Car last. The
 * positions all derive from the same shape, in metres from the root at road height, so a change to
 * one formula usually has to be followed in the others.
 */
#include "driving/car/PlayerCarTemplates.h"

#include "driving/cars/CarParts.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "content/audio/AudioGroupMember.h"
#include "content/audio/SoundAssets.h"
#include "driving/car/Car.h"
#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "driving/cars/CarResource.h"
#include "economy/settings/CarGraphicsSettingsLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "multiplayer/replica/MPShare.h"
#include "platform/network/NetworkView.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

using carparts::CarShape;
using carparts::Draw;
using carparts::MakeMaterial;

// Parts take their parent's layer.
GameObject* Child(const char* name, Transform* parent, const Vector3& localPosition = Vector3::Zero()) {
  return carparts::Child(name, parent, localPosition, parent->gameObject()->Layer());
}

GameObject* Tagged(const char* name, Transform* parent, const Vector3& localPosition = Vector3::Zero()) {
  // The name doubles as the tag, so renaming a part also changes what a lookup by tag finds.
  GameObject* go = Child(name, parent, localPosition);
  go->SetTag(name);
  return go;
}

engine::MeshRenderer* DrawBox(const char* name, Transform* parent, const Vector3& center, const Vector3& size,
                              std::shared_ptr<engine::Material> material) {
  return Draw(Child(name, parent, center), engine::Primitives::Box(size), std::move(material));
}

}  // namespace

engine::AudioSource* PlayerCarTemplates::AddSound(const char* name, Transform* parent, const std::string& clip,
                                                  bool loop) {
  GameObject* go = Child(name, parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(content::SoundAssets::NonLanguage(clip));
  source->SetLoop(loop);
  go->AddComponent<content::AudioGroupMember>();
  return source;
}

void PlayerCarTemplates::AddWheel(const char* name, Transform* root, const CarShape& shape, float side, float z,
                                  const std::shared_ptr<engine::Material>& tyre,
                                  const std::shared_ptr<engine::Material>& rim) {
  // 0.12 is half the tyre's width of 0.24, so the tyre's outer face ends flush with the body's
  // side. With a body 1.8 wide the wheel's centre is at 0.78 and its outer face at 0.9.
  GameObject* wheel = Child(name, root, {side * (shape.size.x / 2.0f - 0.12f), shape.wheelRadius, z});
  // Right wheels are the left ones turned over, so they roll the other way about their x axis.
  if (side > 0.0f) wheel->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 180.0f));
  GameObject* tyreMesh = Child("tyre", wheel->transform());
  // The cylinder stands along y; a quarter turn about z lays it along x, the axle the wheel rolls
  // about.
  tyreMesh->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
  Draw(tyreMesh, engine::Primitives::Cylinder(shape.wheelRadius, 0.24f, 16), tyre);
  // The offset is always towards -x in the wheel's own frame. That is outwards on the left, and
  // the half turn of the right wheels makes it outwards there too. The disc is 0.02 thick around
  // 0.125, so it stands 0.015 proud of the tyre's face.
  GameObject* rimMesh = Child("rim", wheel->transform(), {-0.125f, 0.0f, 0.0f});
  rimMesh->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
  Draw(rimMesh, engine::Primitives::Cylinder(shape.wheelRadius * 0.62f, 0.02f, 12), rim);
}

namespace {

void AddFlare(const char* tag, Transform* parent, const Vector3& position, bool facingBack, const Color& color) {
  GameObject* go = Tagged(tag, parent, position);
  // A quad faces -z: turned round, a head lamp shines forward.
  if (!facingBack) go->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  // A separate material for each flare, since the head and brake lamps differ in colour and the
  // blend mode is changed right after.
  auto material = MakeMaterial("Emissive", color);
  material->SetBlend(engine::BlendMode::Additive);
  Draw(go, engine::Primitives::Quad(0.45f, 0.22f), std::move(material));
  go->AddComponent<Flare>();
}

}  // namespace

engine::ParticleSystem* PlayerCarTemplates::AddSmoke(const char* tag, Transform* root, const Vector3& position) {
  auto* smoke = Tagged(tag, root, position)->AddComponent<engine::ParticleSystem>();
  smoke->SetPlayOnAwake(false);
  // 40 particles a second that live 1.2 s make about 48 at a time, well under the limit of 120 set
  // below. Raising the rate or the lifetime past that limit would thin the smoke out.
  smoke->SetEmissionRate(40.0f);
  smoke->SetStartLifetime(1.2f);
  smoke->SetStartSpeed(1.5f);
  smoke->SetShapeAngle(35.0f);
  smoke->SetStartSize(0.4f);
  smoke->SetEndSize(2.2f);
  smoke->SetStartColor(Color(0.85f, 0.85f, 0.85f, 0.6f));
  // Alpha runs down to 0 over the lifetime, so a puff fades away instead of vanishing at full
  // strength.
  smoke->SetEndColor(Color(0.9f, 0.9f, 0.9f, 0.0f));
  smoke->SetMaxParticles(120);
  smoke->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  return smoke;
}

engine::MeshRenderer* PlayerCarTemplates::BuildExterior(Transform* exterior, const CarShape& shape,
                                                        const std::shared_ptr<engine::Material>& paint,
                                                        const char* shellName) {
  const Vector3& size = shape.size;
  auto glass = MakeMaterial("Lit", Color(0.08f, 0.1f, 0.14f, 1.0f));
  // The shell spans from wheelRadius - 0.05 up to wheelRadius + size.y - 0.05. With a wheel radius
  // of 0.33 and a height of 0.6 that is 0.28 to 0.88, and the upper value is the roofBase on which
  // the cabin stands.
  engine::MeshRenderer* shell =
      DrawBox(shellName, exterior, {0.0f, shape.wheelRadius + size.y / 2.0f - 0.05f, 0.0f}, size, paint);
  const float roofBase = shape.wheelRadius + size.y - 0.05f;
  DrawBox("cabin", exterior, {0.0f, roofBase + shape.cabin.y / 2.0f, shape.cabinOffset}, shape.cabin, glass);
  DrawBox("roof", exterior, {0.0f, roofBase + shape.cabin.y, shape.cabinOffset},
          {shape.cabin.x * 0.96f, 0.04f, shape.cabin.z * 0.8f}, paint);

  const float lampHeight = shape.wheelRadius + size.y * 0.7f;
  // One centimetre beyond the shell's end, so the lamp quads are not buried in its face. The brake
  // lamps use the same distance with the sign turned.
  const float front = size.z / 2.0f + 0.01f;
  AddFlare("headL", exterior, {-size.x * 0.32f, lampHeight, front}, false, Color(1.0f, 0.95f, 0.8f, 1.0f));
  AddFlare("headR", exterior, {size.x * 0.32f, lampHeight, front}, false, Color(1.0f, 0.95f, 0.8f, 1.0f));
  AddFlare("brakeL", exterior, {-size.x * 0.34f, lampHeight, -front}, true, Color(1.0f, 0.05f, 0.03f, 1.0f));
  AddFlare("brakeR", exterior, {size.x * 0.34f, lampHeight, -front}, true, Color(1.0f, 0.05f, 0.03f, 1.0f));
  auto* headlight = Child("headlights", exterior, {0.0f, lampHeight, front})->AddComponent<engine::Light>();
  headlight->SetType(engine::LightType::Spot);
  headlight->SetColor(Color(1.0f, 0.96f, 0.85f, 1.0f));
  // Equal to HeadlightBeam::kLength, so a beam that follows this light is drawn at scale 1.
  headlight->SetRange(19.0f);
  headlight->SetSpotAngle(120.0f);
  headlight->SetIntensity(2.0f);
  return shell;
}

namespace {

EngineSound* AddEngineSound(const char* tag, Transform* root) {
  GameObject* go = Tagged(tag, root);
  auto* sound = go->AddComponent<EngineSound>();
  go->AddComponent<content::AudioGroupMember>();
  return sound;
}

// Copies the configuration's gearbox into the car.
void SetUpGearbox(Car& car, const CarConfig& config) {
  // Fills four parallel lists in the configuration's gear order: index i means the same gear in
  // each, so they must be extended together.
  for (const CarGear& g : config.m_gears) {
    car.gearboxL.push_back(static_cast<float>(g.rpmLow));
    car.gearboxH.push_back(static_cast<float>(g.rpmHigh));
    car.shiftSpeedL.push_back(static_cast<float>(g.speedLow));
    car.shiftSpeedH.push_back(static_cast<float>(g.speedHigh));
  }
  car.shiftDelay = config.m_shiftDelay;
}

// Built inside the template's awake batch: the car wakes once all its parts and values are set.
GameObject* Build(const CarResource& resource) {
  const CarConfig& config = resource.config();
  const CarShape shape = carparts::CarShapeOf(resource.stringId());
  const Vector3& size = shape.size;

  GameObject* root = GameObject::Create(resource.stringId());
  root->SetLayer(engine::LayerMask::NameToLayer("player"));
  Transform* r = root->transform();

  // The paint, cabin and rim materials go to the parts here and to the car at the end, which is
  // how Car gets hold of the materials its parts were built with.
  auto paint = MakeMaterial("CarPaint", config.defaultPaintColor());
  paint->SetColor("_FreshnelColor", config.defaultAttenuationColor());
  auto cabinColor = MakeMaterial("Lit", config.defaultInteriourColor());
  auto rims = MakeMaterial("Lit", config.defaultWheelPaintColor());
  auto dark = MakeMaterial("Lit", Color(0.05f, 0.05f, 0.05f, 1.0f));
  auto needle = MakeMaterial("Emissive", Color(1.0f, 0.35f, 0.1f, 1.0f));

  // The body: yawed by the drift; extBody carries pitch, roll and the clearance.
  Transform* bodyT = Child("body", r)->transform();
  Transform* extBody = Tagged("extBody", bodyT)->transform();
  Transform* exterior = Tagged("exterior", extBody)->transform();
  engine::MeshRenderer* shell = PlayerCarTemplates::BuildExterior(exterior, shape, paint, "shell");
  // The same formula as in BuildExterior. The dashboard, the eye, the gauges and the inner
  // collider hang on it, so they would part from the drawn body if only one of the two changed.
  const float roofBase = shape.wheelRadius + size.y - 0.05f;
  // The simple shadow on the road; the graphics settings switch it.
  engine::MeshRenderer* shadow = DrawBox("shadow", bodyT, {0.0f, 0.015f, 0.0f}, {size.x * 1.04f, 0.01f, size.z * 1.02f},
                                         MakeMaterial("Unlit", Color(0.03f, 0.03f, 0.03f, 1.0f)));

  // The cabin as the driver sees it.
  Transform* interior = Tagged("interior", bodyT)->transform();
  const float seatZ = shape.cabinOffset - 0.1f;
  const float eye = roofBase + shape.cabin.y * 0.55f;
  DrawBox("dashboard", interior, {0.0f, roofBase - 0.05f, seatZ + shape.cabin.z * 0.4f},
          {size.x * 0.9f, 0.25f, 0.4f}, cabinColor);
  DrawBox("seatL", interior, {-0.38f, roofBase - 0.2f, seatZ - 0.3f}, {0.5f, 0.5f, 0.5f}, cabinColor);
  DrawBox("seatR", interior, {0.38f, roofBase - 0.2f, seatZ - 0.3f}, {0.5f, 0.5f, 0.5f}, cabinColor);
  // "SW" stays unrotated as a pivot and only its child is tipped by 90 degrees about x. The disc
  // therefore faces along z, and turning the pivot about z spins it in its own plane.
  GameObject* wheel = Child("SW", interior, {-0.38f, eye - 0.25f, seatZ + shape.cabin.z * 0.25f});
  GameObject* wheelRim = Child("rim", wheel->transform());
  wheelRim->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  Draw(wheelRim, engine::Primitives::Cylinder(0.18f, 0.03f, 16), dark);
  // The dashboard is 0.4 deep, so its near face is 0.2 from its centre; 0.21 puts the gauges one
  // centimetre in front of it. The x of -0.38 is that of the left seat.
  const Vector3 gauges{-0.38f, roofBase + 0.05f, seatZ + shape.cabin.z * 0.4f - 0.21f};
  // The needle is 0.08 tall and centred 0.04 above its pivot, so its lower end sits on the pivot
  // and it swings like a clock hand when "RP" is turned. "SP" is built alike.
  DrawBox("rpmNeedle", Child("RP", interior, gauges + Vector3(-0.1f, 0.0f, 0.0f))->transform(),
          {0.0f, 0.04f, 0.0f}, {0.01f, 0.08f, 0.005f}, needle);
  DrawBox("speedNeedle", Child("SP", interior, gauges + Vector3(0.1f, 0.0f, 0.0f))->transform(),
          {0.0f, 0.04f, 0.0f}, {0.01f, 0.08f, 0.005f}, needle);
  Tagged("textSpeedo", interior, gauges + Vector3(0.0f, -0.05f, 0.0f));
  Child("intCam", interior, {-0.38f, eye, seatZ - 0.15f});

  // The body colliders (one compound shape with the car's rigid body).
  auto* outer = Child("colExt", bodyT)->AddComponent<engine::BoxCollider>();
  outer->SetCenter({0.0f, shape.wheelRadius + size.y / 2.0f, 0.0f});
  outer->SetSize(size);
  auto* inner = Child("colInt", bodyT)->AddComponent<engine::BoxCollider>();
  // The same box as the drawn cabin, so contacts agree with what is seen.
  inner->SetCenter({0.0f, roofBase + shape.cabin.y / 2.0f, shape.cabinOffset});
  inner->SetSize(shape.cabin);
  Child("extCam", bodyT, {0.0f, 1.4f, -2.5f});

  PlayerCarTemplates::AddWheel("FL", r, shape, -1.0f, shape.frontAxle, dark, rims);
  PlayerCarTemplates::AddWheel("FR", r, shape, 1.0f, shape.frontAxle, dark, rims);
  PlayerCarTemplates::AddWheel("RL", r, shape, -1.0f, shape.rearAxle, dark, rims);
  PlayerCarTemplates::AddWheel("RR", r, shape, 1.0f, shape.rearAxle, dark, rims);
  // At the root's height: the body heads from the rear axle to the root.
  Child("rAxle", r, {0.0f, 0.0f, shape.rearAxle});
  // The x matches the rear wheels' centres, so the smoke rises at the tyres.
  PlayerCarTemplates::AddSmoke("smokeRL", r, {-size.x / 2.0f + 0.12f, 0.1f, shape.rearAxle});
  PlayerCarTemplates::AddSmoke("smokeRR", r, {size.x / 2.0f - 0.12f, 0.1f, shape.rearAxle});

  AddEngineSound("extEngineSound", r);
  AddEngineSound("intEngineSound", r)->SetMasterVolume(0.8f);
  // The looping sounds are those that last until they are stopped, the horns and the squeal; the
  // others play through once.
  PlayerCarTemplates::AddSound("hit", r, "Hit", false);
  PlayerCarTemplates::AddSound("crashSound", r, "Crash", false);
  PlayerCarTemplates::AddSound("trafficHorn", r, "Traffic Horn", true);
  PlayerCarTemplates::AddSound("playerHorn", r, "Horn", true);
  PlayerCarTemplates::AddSound("nearMiss", r, "Near Miss", false);
  PlayerCarTemplates::AddSound("driftSound", r, "Tyre Squeal", true);

  auto* rig = root->AddComponent<engine::Rigidbody>();
  rig->SetMass(1200.0f);
  rig->SetUseGravity(false);
  rig->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

  root->AddComponent<economy::CarGraphicsSettingsLoader>()->m_shadow = shadow->gameObject();
  // In a room the car streams its state to the other players' replicas of it.
  auto* share = root->AddComponent<multiplayer::MPShare>();
  share->player = true;
  // The share must exist before this line, because the view is handed a pointer to it.
  root->AddComponent<platform::NetworkView>()->observedComponents.emplace_back(share);

  auto* car = root->AddComponent<Car>();
  // The car gets a configuration object of its own, so replacing values in it leaves the resource,
  // which later cars are built from, as it was.
  car->m_config = std::make_shared<CarConfig>(config);
  SetUpGearbox(*car, config);
  car->rotation = {1.2f, 2.0f};
  // The wheel's circumference, the distance covered in one turn: a radius of 0.33 gives about 2.07
  // m.
  car->wheelSize = 2.0f * std::numbers::pi_v<float> * shape.wheelRadius;
  car->rpmAngle = 30.0f;
  // The steps flatten out: the first 100 add 110, the next 100 add 90 and the last 120 only 60, so
  // the needle moves less at high speed.
  car->speedometrAngles = {{0.0f, 0.0f}, {100.0f, 110.0f}, {200.0f, 200.0f}, {320.0f, 260.0f}};
  car->carPaint = paint;
  car->interiorColor = cabinColor;
  car->wheelPaint = rims;
  car->_bodyMeshRenderer = shell;
  return root;
}

}  // namespace

std::string PlayerCarTemplates::Key(const std::string& carId) { return "PlayerCars/" + carId; }

void PlayerCarTemplates::Register() {
  for (const std::string& asset : engine::Resources::List("Cars")) {
    std::shared_ptr<CarResource> car = CarResource::Load(asset);
    // An asset that does not load gets no template, and the remaining cars are still registered.
    if (!car) continue;
    // The factory captures the shared pointer by value, which keeps the resource alive for as long
    // as the template is registered.
    engine::Resources::RegisterTemplate(Key(car->stringId()), [car] { return Build(*car); });
  }
}

}  // namespace driving
