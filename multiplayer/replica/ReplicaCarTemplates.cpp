/*
 * Assembles the cars that stand in for other players and for the master's traffic, and registers a
 * builder for each under the replica folder. Player cars are keyed by their string id and traffic
 * cars by their index, so a spawn by name finds the matching builder. The object names used here
 * are a contract with MPShare::FindParts, which looks the parts up by path. ConfigureLayers
 * supplies the collision rules that MPShare::Blink relies on when it changes a car's layer.
 */
#include "multiplayer/replica/ReplicaCarTemplates.h"

#include <memory>
#include <string>

#include "content/audio/AudioGroupMember.h"
#include "driving/car/EngineSound.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarParts.h"
#include "driving/cars/CarResource.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/replica/MPShare.h"
#include "multiplayer/replica/PlayerPointerView.h"
#include "platform/network/NetworkView.h"

namespace multiplayer {

using driving::PlayerCarTemplates;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// A part takes its parent's layer at creation, so the root's layer has to be set before the first
// part is added.
GameObject* Part(const char* name, Transform* parent, const Vector3& position = Vector3::Zero()) {
  return driving::carparts::Child(name, parent, position, parent->gameObject()->Layer());
}

GameObject* BuildPlayerReplica(const driving::CarResource& resource) {
  const driving::CarConfig& config = resource.config();
  const driving::carparts::CarShape shape = driving::carparts::CarShapeOf(resource.stringId());

  GameObject* root = GameObject::Create(resource.stringId());
  root->SetLayer(engine::LayerMask::NameToLayer("player"));
  Transform* r = root->transform();

  auto paint = driving::carparts::MakeMaterial("CarPaint", config.defaultPaintColor());
  paint->SetColor("_FreshnelColor", config.defaultAttenuationColor());
  auto rims = driving::carparts::MakeMaterial("Lit", config.defaultWheelPaintColor());
  auto dark = driving::carparts::MakeMaterial("Lit", engine::Color(0.05f, 0.05f, 0.05f, 1.0f));

  // This chain spells the path "MPcar/MPbody/MPexterior/MPextBody" that FindParts searches;
  // renaming a link leaves the replica without paint, wheels or collider.
  Transform* carT = Part("MPcar", r)->transform();
  Transform* bodyT = Part("MPbody", carT)->transform();
  Transform* exterior = Part("MPexterior", bodyT)->transform();
  Transform* extBody = Part("MPextBody", exterior)->transform();
  PlayerCarTemplates::BuildExterior(extBody, paint, "carPaint", driving::CarBody::ForCar(resource.stringId()));
  auto* collider = Part("MPcolExt", extBody)->AddComponent<engine::BoxCollider>();
  // The box starts at wheel-radius height, leaving the space below the body open. With a radius of
  // 0.35 and a height of 1.2 the centre is at 0.95 and the box spans 0.35 to 1.55.
  collider->SetCenter({0.0f, shape.wheelRadius + shape.size.y / 2.0f, 0.0f});
  collider->SetSize(shape.size);
  Part("DriverPos", extBody, {-0.38f, shape.wheelRadius + shape.size.y - 0.25f, shape.cabinOffset - 0.4f});

  // Wheels hang from the exterior rather than from the body part, so the clearance set by
  // LoadTuning raises the body alone. The -1 and 1 choose the left and right side.
  PlayerCarTemplates::AddWheel("MPFL", exterior, shape, -1.0f, shape.frontAxle, dark, rims);
  PlayerCarTemplates::AddWheel("MPFR", exterior, shape, 1.0f, shape.frontAxle, dark, rims);
  PlayerCarTemplates::AddWheel("MPRL", exterior, shape, -1.0f, shape.rearAxle, dark, rims);
  PlayerCarTemplates::AddWheel("MPRR", exterior, shape, 1.0f, shape.rearAxle, dark, rims);
  PlayerCarTemplates::AddSmoke("smokeMP", exterior, {0.0f, 0.1f, shape.rearAxle});

  Transform* sounds = Part("Sounds", r)->transform();
  GameObject* engineSound = Part("MPextEngineSound", sounds);
  engineSound->AddComponent<driving::EngineSound>()->SetTopSpeed(config.baseMaxSpeed());
  engineSound->AddComponent<content::AudioGroupMember>();
  PlayerCarTemplates::AddSound("MPplayerHorn", sounds, "Horn", true);
  PlayerCarTemplates::AddSound("MPdriftSound", sounds, "Tyre Squeal", true);

  auto* rig = root->AddComponent<engine::Rigidbody>();
  rig->SetMass(1200.0f);
  // Height and rotation come from the stream. Gravity would pull the body down between messages,
  // and free rotation would let contacts turn it away from the owner's heading.
  rig->SetUseGravity(false);
  rig->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

  auto* share = root->AddComponent<MPShare>();
  // FindParts reads both flags when the car is enabled: remote makes it search at all, and player
  // selects this tree instead of a bot's.
  share->player = true;
  share->remote = true;
  // Observing the share is what ties it to the view's stream; without this entry no state would
  // reach the replica.
  root->AddComponent<platform::NetworkView>()->observedComponents.emplace_back(share);
  return root;
}

}  // namespace

void ReplicaCarTemplates::Register() {
  for (const std::string& asset : engine::Resources::List("Cars")) {
    std::shared_ptr<driving::CarResource> car = driving::CarResource::Load(asset);
    // A car that fails to load is left out, and the others are still registered.
    if (!car) continue;
    // The builder holds a shared pointer to the car resource, so the resource outlives this loop
    // for as long as the template is registered.
    engine::Resources::RegisterTemplate(NetworkManager::kReplicaFolder + car->stringId(),
                                        [car] { return BuildPlayerReplica(*car); });
  }
  for (int i = 0; i < driving::TrafficCarTemplates::TemplateCount; ++i) {
    engine::Resources::RegisterTemplate(NetworkManager::kReplicaFolder + std::to_string(i),
                                        [i] { return driving::TrafficCarTemplates::BuildReplica(i); });
  }
  PlayerPointerView::RegisterTemplate();
}

void ReplicaCarTemplates::ConfigureLayers() {
  const int ghost = engine::LayerMask::NameToLayer("Reset");
  const int ghostOpponent = engine::LayerMask::NameToLayer("ResetOpponent");
  // The list includes the two ghost layers themselves, so cars in reset mode also pass through one
  // another. Layers not named here, such as the one a road may use, keep their collisions with
  // ghosts.
  for (const char* other : {"player", "traffic", "Reset", "ResetOpponent"}) {
    const int layer = engine::LayerMask::NameToLayer(other);
    engine::Physics::IgnoreLayerCollision(ghost, layer, true);
    engine::Physics::IgnoreLayerCollision(ghostOpponent, layer, true);
  }
}

}  // namespace multiplayer
