/*
 * Turns one car's shape into named factories from which the car tree builder instantiates its
 * parts. Register reads the shape, works out the offsets that lights, smoke and cameras share, and
 * stores a factory for each part rather than an object. The model's factory keeps only the car id
 * and reads the shape and paint when it runs. Names and the folder prefix are the link to the
 * builder, so they must match on both sides.
 */
#include "devtools/authoring/CarComponentTemplates.h"

#include <memory>

#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "driving/cars/CarParts.h"
#include "driving/cars/CarResource.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Text.h"

namespace devtools {

using engine::GameObject;
using engine::Vector3;

namespace {

// The object has no parent, so its world position is the part's offset from the car's origin.
GameObject* Part(const char* name, const Vector3& position = Vector3::Zero()) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  return go;
}

GameObject* Child(const char* name, engine::Transform* parent, const Vector3& position = Vector3::Zero()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  return go;
}

void RegisterPart(const char* name, engine::Resources::Factory factory) {
  engine::Resources::RegisterTemplate(std::string(CarComponentTemplates::kFolder) + name, std::move(factory));
}

// The builder finds the objects inside this model by the names given here, so a renamed object
// would come back as null there.
GameObject* Model(const std::string& carId) {
  const driving::carparts::CarShape shape = driving::carparts::CarShapeOf(carId);
  engine::Color paint = engine::Color::White();
  // The paint stays white when the car's resource cannot be loaded.
  if (auto car = driving::CarResource::Load("Cars/" + carId)) paint = car->config().defaultPaintColor();
  GameObject* car = Part("car");
  GameObject* exterior = Child("exterior", car->transform());
  // Half the body height above the wheel radius is the centre of the box: a radius of 0.35 and a
  // height of 0.6 give 0.65, with the underside at 0.35.
  GameObject* ext = Child("ext", exterior->transform(), {0.0f, shape.wheelRadius + shape.size.y / 2.0f, 0.0f});
  driving::carparts::Draw(ext, engine::Primitives::Box(shape.size), driving::carparts::MakeMaterial("CarPaint", paint));
  auto tyre = driving::carparts::MakeMaterial("Lit", engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
  // The wheels sit 0.1 inside the body's sides: a width of 1.8 gives 0.8.
  const float halfTrack = shape.size.x / 2.0f - 0.1f;
  // Only this wheel gets a mesh and a material. The other three are bare objects until the
  // builder's AddComponents copies both from it.
  driving::carparts::Draw(Child("FL", exterior->transform(), {-halfTrack, shape.wheelRadius, shape.frontAxle}),
                 engine::Primitives::Cylinder(shape.wheelRadius, 0.25f, 20), tyre);
  Child("FR", exterior->transform(), {halfTrack, shape.wheelRadius, shape.frontAxle});
  Child("RL", exterior->transform(), {-halfTrack, shape.wheelRadius, shape.rearAxle});
  Child("RR", exterior->transform(), {halfTrack, shape.wheelRadius, shape.rearAxle});
  GameObject* interior = Child("interior", car->transform());
  const float roofBase = shape.wheelRadius + shape.size.y;
  driving::carparts::Draw(Child("int", interior->transform(), {0.0f, roofBase + shape.cabin.y / 2.0f, shape.cabinOffset}),
                 engine::Primitives::Box(shape.cabin), driving::carparts::MakeMaterial("Lit", engine::Color(0.2f, 0.2f, 0.22f, 1.0f)));
  // This object has a mesh but no renderer. AddComponents hands the mesh to the two colliders and
  // then destroys the object.
  GameObject* col = Child("col", car->transform(), {0.0f, shape.wheelRadius + shape.size.y / 2.0f, 0.0f});
  col->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box(shape.size));
  return car;
}

GameObject* Sounds() {
  GameObject* sounds = Part("Sounds");
  for (const char* name : {"hit", "crashSound", "trafficHorn", "playerHorn", "nearMiss", "driftSound", "cracks"}) {
    Child(name, sounds->transform())->AddComponent<engine::AudioSource>();
  }
  for (const char* name : {"extEngineSound", "intEngineSound"}) {
    GameObject* go = Child(name, sounds->transform());
    // Each engine sound is tagged with its own name, since the player car looks parts up by tag.
    go->SetTag(name);
    go->AddComponent<driving::EngineSound>();
  }
  return sounds;
}

}  // namespace

void CarComponentTemplates::Register(const std::string& carId) {
  const driving::carparts::CarShape shape = driving::carparts::CarShapeOf(carId);
  // The id is captured by value because the factory can run after Register has returned.
  RegisterPart("car", [carId] { return Model(carId); });
  // The colliders are created without a mesh; the builder assigns the model's collision mesh
  // later.
  for (const char* name : {"colExt", "colInt"}) {
    RegisterPart(name, [name] {
      GameObject* go = Part(name);
      go->AddComponent<engine::MeshCollider>();
      return go;
    });
  }
  const float front = shape.size.z / 2.0f;
  // Lights sit 60% up the body: a wheel radius of 0.35 and a body height of 0.6 give 0.71.
  const float height = shape.wheelRadius + shape.size.y * 0.6f;
  const float side = shape.size.x / 2.0f - 0.2f;
  // A local record of name and place, distinct from the component driving::Flare, which is why
  // that one is written with its namespace below.
  struct Flare {
    const char* name;
    Vector3 position;
  };
  for (const Flare flare : {Flare{"headL", {-side, height, front}}, Flare{"headR", {side, height, front}},
                            Flare{"brakeL", {-side, height, -front}}, Flare{"brakeR", {side, height, -front}}}) {
    RegisterPart(flare.name, [flare] {
      GameObject* go = Part(flare.name, flare.position);
      go->AddComponent<driving::Flare>();
      return go;
    });
  }
  // The sign of x picks the name, so side must be positive, which means a body wider than 0.4.
  for (const float x : {-side, side}) {
    const char* name = x < 0.0f ? "smokeRL" : "smokeRR";
    RegisterPart(name, [name, x, z = shape.rearAxle] {
      GameObject* go = Part(name, {x, 0.1f, z});
      go->AddComponent<engine::ParticleSystem>();
      return go;
    });
  }
  RegisterPart("textSpeedo", [height] {
    GameObject* go = Part("textSpeedo", {-0.38f, height + 0.3f, 0.6f});
    go->SetTag("textSpeedo");
    go->AddComponent<engine::Text>();
    return go;
  });
  RegisterPart("intCam", [height] { return Part("intCam", {-0.38f, height + 0.6f, -0.3f}); });
  RegisterPart("SkyCar Shadow", [] { return Part("SkyCar Shadow", {0.0f, 0.015f, 0.0f}); });
  RegisterPart("Spot Light", [height, front] {
    GameObject* go = Part("Spot Light", {0.0f, height, front});
    go->AddComponent<engine::Light>()->SetType(engine::LightType::Spot);
    return go;
  });
  RegisterPart("rAxle", [z = shape.rearAxle] { return Part("rAxle", {0.0f, 0.0f, z}); });
  RegisterPart("extCam", [] { return Part("extCam", {0.0f, 1.4f, -2.5f}); });
  // The sounds need nothing from the car's shape, so the plain function serves as the factory.
  RegisterPart("Sounds", &Sounds);
}

}  // namespace devtools
