/*
 * Assembles a player car under the object that carries this builder, and can turn such a tree into
 * a replica. BuildPlayerTree loads the parts, then names, parents, places, tags and layers them
 * before it adds components. BuildReplicaTree finds the parts again by the names the first path
 * gave them, then renames, prunes and adjusts them. Both work through the same part fields, so the
 * loading step must come first, and the later steps pass over a part that is null.
 */
#include "devtools/authoring/CarObjectTreeBuilder.h"

#include <string>
#include <vector>

#include "devtools/authoring/CarComponentTemplates.h"
#include "driving/car/Car.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "multiplayer/replica/MPShare.h"

namespace devtools {

using engine::GameObject;
using engine::Transform;
using Part = CarObjectTreeBuilder::Part;

namespace {

// The first object of that name in the tree below (and including) `root`, depth first.
GameObject* FindInTree(Transform* root, const std::string& name) {
  // Null is accepted so that LoadParts can search a missing Sounds object and get null for each
  // sound.
  if (!root) return nullptr;
  if (root->gameObject()->Name() == name) return root->gameObject();
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (GameObject* found = FindInTree(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

GameObject* Template(const char* name) {
  return engine::Resources::Instantiate(std::string(CarComponentTemplates::kFolder) + name);
}

void Rename(const Part& part, const char* name) {
  if (part) part->SetName(name);
}

// Nothing moves unless both objects exist, so a part whose parent is missing stays where it was.
void Parent(const Part& part, const Part& parent) {
  if (part && parent) part->transform()->SetParent(parent->transform(), true);
}

// Destruction is immediate and not left to the end of the frame, so the later steps of the same
// build no longer meet the object.
void DestroyNow(const Part& part) {
  if (part) engine::Object::DestroyImmediate(part.Get());
}

// Every part of the player tree with its name in that tree.
constexpr std::pair<Part CarObjectTreeBuilder::*, const char*> kPlayerParts[] = {
    {&CarObjectTreeBuilder::car, "car"},
    {&CarObjectTreeBuilder::body, "body"},
    {&CarObjectTreeBuilder::exterior, "exterior"},
    {&CarObjectTreeBuilder::extBody, "extBody"},
    {&CarObjectTreeBuilder::colExt, "colExt"},
    {&CarObjectTreeBuilder::headL, "headL"},
    {&CarObjectTreeBuilder::headR, "headR"},
    {&CarObjectTreeBuilder::brakeL, "brakeL"},
    {&CarObjectTreeBuilder::brakeR, "brakeR"},
    {&CarObjectTreeBuilder::FL, "FL"},
    {&CarObjectTreeBuilder::FR, "FR"},
    {&CarObjectTreeBuilder::RL, "RL"},
    {&CarObjectTreeBuilder::RR, "RR"},
    {&CarObjectTreeBuilder::smokeRL, "smokeRL"},
    {&CarObjectTreeBuilder::smokeRR, "smokeRR"},
    {&CarObjectTreeBuilder::interior, "interior"},
    {&CarObjectTreeBuilder::_int, "int"},
    {&CarObjectTreeBuilder::colInt, "colInt"},
    {&CarObjectTreeBuilder::textSpeedo, "textSpeedo"},
    {&CarObjectTreeBuilder::intCam, "intCam"},
    {&CarObjectTreeBuilder::SkyCarShadow, "SkyCar Shadow"},
    {&CarObjectTreeBuilder::SpotLight, "Spot Light"},
    {&CarObjectTreeBuilder::rAxle, "rAxle"},
    {&CarObjectTreeBuilder::extCam, "extCam"},
    {&CarObjectTreeBuilder::Sounds, "Sounds"},
    {&CarObjectTreeBuilder::hit, "hit"},
    {&CarObjectTreeBuilder::crashSound, "crashSound"},
    {&CarObjectTreeBuilder::trafficHorn, "trafficHorn"},
    {&CarObjectTreeBuilder::playerHorn, "playerHorn"},
    {&CarObjectTreeBuilder::nearMiss, "nearMiss"},
    {&CarObjectTreeBuilder::extEngineSound, "extEngineSound"},
    {&CarObjectTreeBuilder::intEngineSound, "intEngineSound"},
    {&CarObjectTreeBuilder::cracks, "cracks"},
    {&CarObjectTreeBuilder::driftSound, "driftSound"},
};

}  // namespace

// The order carries the result. Positions are set after parenting because they are local to the
// new parent, and tags come before components because the car looks its parts up by tag when it
// wakes. A failed load returns before anything is renamed or parented.
bool CarObjectTreeBuilder::BuildPlayerTree() {
  if (!LoadParts()) return false;
  CorrectName();
  CorrectHierarchy();
  CorrectPosition();
  AssignTags();
  AssignLayers();
  AddComponents();
  return true;
}

// Fills the part fields from two sources: objects inside the model and the sounds group are
// searched by name, and the rest are instantiated from their own templates. A missing model stops
// the load at once, while the other required parts are checked together so that one run logs each
// missing one.
bool CarObjectTreeBuilder::LoadParts() {
  car = Template("car");
  if (!car) {
    engine::Debug::LogError("CarObjectTreeBuilder: the model CarComponents/car is missing");
    return false;
  }
  // The body has no template: it is an empty node that CorrectHierarchy puts between the car and
  // its exterior and interior.
  body = GameObject::Create("body");
  Transform* model = car->transform();
  exterior = FindInTree(model, "exterior");
  // The search compares whole names, so "exterior", which is visited earlier, does not match
  // "ext".
  extBody = FindInTree(model, "ext");
  FL = FindInTree(model, "FL");
  FR = FindInTree(model, "FR");
  RL = FindInTree(model, "RL");
  RR = FindInTree(model, "RR");
  interior = FindInTree(model, "interior");
  _int = FindInTree(model, "int");
  colExt = Template("colExt");
  headL = Template("headL");
  headR = Template("headR");
  brakeL = Template("brakeL");
  brakeR = Template("brakeR");
  smokeRL = Template("smokeRL");
  smokeRR = Template("smokeRR");
  colInt = Template("colInt");
  textSpeedo = Template("textSpeedo");
  intCam = Template("intCam");
  SkyCarShadow = Template("SkyCar Shadow");
  SpotLight = Template("Spot Light");
  rAxle = Template("rAxle");
  extCam = Template("extCam");
  Sounds = Template("Sounds");
  Transform* sounds = Sounds ? Sounds->transform() : nullptr;
  hit = FindInTree(sounds, "hit");
  crashSound = FindInTree(sounds, "crashSound");
  trafficHorn = FindInTree(sounds, "trafficHorn");
  playerHorn = FindInTree(sounds, "playerHorn");
  nearMiss = FindInTree(sounds, "nearMiss");
  extEngineSound = FindInTree(sounds, "extEngineSound");
  intEngineSound = FindInTree(sounds, "intEngineSound");
  cracks = FindInTree(sounds, "cracks");
  driftSound = FindInTree(sounds, "driftSound");

  // Lights, smoke, cameras and single sounds are not listed, so the tree can be built without
  // them. The Sounds group itself is required.
  const std::vector<std::pair<const char*, const Part*>> required = {
      {"exterior", &exterior}, {"ext", &extBody},       {"FL", &FL},         {"FR", &FR},
      {"RL", &RL},             {"RR", &RR},             {"interior", &interior}, {"int", &_int},
      {"colExt", &colExt},     {"colInt", &colInt},     {"Sounds", &Sounds}};
  bool complete = true;
  for (const auto& [name, part] : required) {
    if (*part) continue;
    engine::Debug::LogError(std::string("CarObjectTreeBuilder: the part ") + name + " is missing");
    complete = false;
  }
  // The world positions are noted while the parts are still unparented, which makes them the
  // templates' authored offsets. Each entry points to the field, not to the object, so the list
  // belongs to this builder alone.
  loadedPositions_.clear();
  for (const Part* part : {&car, &body, &colExt, &headL, &headR, &brakeL, &brakeR, &smokeRL, &smokeRR, &colInt,
                           &textSpeedo, &intCam, &SkyCarShadow, &SpotLight, &rAxle, &extCam, &Sounds}) {
    if (*part) loadedPositions_.emplace_back(part, (*part)->transform()->Position());
  }
  return complete;
}

void CarObjectTreeBuilder::CorrectName() {
  // The instances lose any copy suffix, and the model's "ext" becomes "extBody".
  for (const auto& [part, name] : kPlayerParts) Rename(this->*part, name);
}

// The chain is this object, car, body, then exterior and interior. Lights and colExt hang under
// extBody, while wheels and smoke hang under exterior. Sounds is a sibling of the car, not its
// child. Because int, colInt and textSpeedo sit under interior, the replica can drop them all by
// destroying that one node.
void CarObjectTreeBuilder::CorrectHierarchy() {
  const Part self(gameObject());
  Parent(car, self);
  Parent(Sounds, self);
  Parent(body, car);
  Parent(exterior, body);
  Parent(extBody, exterior);
  for (const Part* part : {&colExt, &headL, &headR, &brakeL, &brakeR}) Parent(*part, extBody);
  for (const Part* part : {&FL, &FR, &RL, &RR, &smokeRL, &smokeRR}) Parent(*part, exterior);
  Parent(interior, body);
  for (const Part* part : {&_int, &colInt, &textSpeedo}) Parent(*part, interior);
  for (const Part* part : {&intCam, &SkyCarShadow, &SpotLight}) Parent(*part, body);
  Parent(rAxle, car);
  Parent(extCam, car);
}

// Writes the noted world positions back as local ones, so a light authored at (-0.7, 0.71, 2) gets
// exactly that offset from its new parent, whatever parenting did to it.
void CarObjectTreeBuilder::CorrectPosition() {
  for (const auto& [part, position] : loadedPositions_) {
    if (*part) (*part)->transform()->SetLocalPosition(position);
  }
  loadedPositions_.clear();
  // The model gave these two an offset of their own. With it set to zero, the lights and colExt
  // under extBody keep offsets that count from exterior.
  for (const Part* part : {&extBody, &_int}) {
    if (*part) (*part)->transform()->SetLocalPosition(engine::Vector3::Zero());
  }
}

void CarObjectTreeBuilder::AssignTags() {
  gameObject()->SetTag("Player");
  // The list leaves out the parts whose templates already set a tag: textSpeedo and the two engine
  // sounds.
  const std::vector<std::pair<Part*, const char*>> tags = {
      {&exterior, "exterior"}, {&interior, "interior"}, {&smokeRL, "smokeRL"}, {&smokeRR, "smokeRR"},
      {&extBody, "extBody"},   {&headR, "headR"},       {&headL, "headL"},     {&brakeL, "brakeL"},
      {&brakeR, "brakeR"}};
  for (const auto& [part, tag] : tags) {
    if (*part) (*part)->SetTag(tag);
  }
}

// The collider layer is set on the objects themselves: colExt is a child of extBody but does not
// share its layer.
void CarObjectTreeBuilder::AssignLayers() {
  for (const Part* part : {&extBody, &headL, &headR, &brakeL, &brakeR}) {
    if (*part) (*part)->SetLayer(kBodyLayer);
  }
  for (const Part* part : {&colExt, &colInt}) {
    if (*part) (*part)->SetLayer(kColliderLayer);
  }
}

void CarObjectTreeBuilder::AddComponents() {
  GameObject* root = gameObject();
  // With gravity and drag off and rotation frozen, physics by itself neither pulls the car down,
  // slows it nor turns it.
  auto* rig = root->AddComponent<engine::Rigidbody>();
  rig->SetMass(1.0f);
  rig->SetDrag(0.0f);
  rig->SetAngularDrag(0.0f);
  rig->SetUseGravity(false);
  rig->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

  // The shared pointer keeps the mesh alive after its object "col" is destroyed, so the mesh has
  // to be taken first. Without a "col" it stays null, and that is what both colliders receive.
  std::shared_ptr<engine::Mesh> collision;
  if (GameObject* col = car ? FindInTree(car->transform(), "col") : nullptr) {
    if (auto* filter = col->GetComponent<engine::MeshFilter>()) collision = filter->SharedMesh();
    engine::Object::DestroyImmediate(col);
  }
  for (const Part* part : {&colExt, &colInt}) {
    if (!*part) continue;
    // The templates already add a collider; one is created only for an object that came without
    // it.
    engine::MeshCollider* collider = (*part)->GetComponent<engine::MeshCollider>();
    if (!collider) collider = (*part)->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(collision);
  }

  // The front left wheel is the pattern for the other three: they share its mesh and materials
  // rather than getting copies. If it has no mesh filter, the others are left as they are.
  auto* frontLeftFilter = FL ? FL->GetComponent<engine::MeshFilter>() : nullptr;
  auto* frontLeftRenderer = FL ? FL->GetComponent<engine::MeshRenderer>() : nullptr;
  for (const Part* wheel : {&FR, &RL, &RR}) {
    if (!*wheel || !frontLeftFilter) continue;
    GameObject* go = wheel->Get();
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(frontLeftFilter->SharedMesh());
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
    if (frontLeftRenderer) renderer->SetSharedMaterials(frontLeftRenderer->SharedMaterials());
  }
  // Last: the car looks its parts up when it wakes.
  root->AddComponent<driving::Car>();
  root->AddComponent<multiplayer::MPShare>()->player = true;
}

// Needs a tree that BuildPlayerTree has shaped. LoadPartsMP searches by the player names, so it
// must run before CorrectNameMP replaces them. A second run on the same tree no longer finds these
// names, logs an error and returns false.
bool CarObjectTreeBuilder::BuildReplicaTree() {
  if (!LoadPartsMP()) return false;
  CorrectNameMP();
  CorrectHierarchyMP();
  CorrectPositionMP();
  CorrectTagsMP();
  CorrectComponentsMP();
  return true;
}

// Each part field is overwritten, with null where the name is not found. Only car, body, exterior
// and extBody are required; the later steps cope without the rest.
bool CarObjectTreeBuilder::LoadPartsMP() {
  Transform* root = transform();
  for (const auto& [part, name] : kPlayerParts) this->*part = FindInTree(root, name);
  if (!car || !body || !exterior || !extBody) {
    engine::Debug::LogError("CarObjectTreeBuilder: " + gameObject()->Name() + " holds no player tree");
    return false;
  }
  return true;
}

// smokeRR becomes "smokeMP" without a side because it is the one smoke that the replica keeps. The
// lights, the shadow and the Sounds group keep their player names.
void CarObjectTreeBuilder::CorrectNameMP() {
  const std::vector<std::pair<Part*, const char*>> names = {
      {&car, "MPcar"},           {&body, "MPbody"},         {&exterior, "MPexterior"}, {&extBody, "MPextBody"},
      {&colExt, "MPcolExt"},     {&FL, "MPFL"},             {&FR, "MPFR"},             {&RL, "MPRL"},
      {&RR, "MPRR"},             {&smokeRR, "smokeMP"},     {&interior, "MPinterior"}, {&_int, "MPint"},
      {&colInt, "MPcolInt"},     {&textSpeedo, "MPtextSpeedo"}, {&intCam, "MPintCam"}, {&SpotLight, "MPSpotLight"},
      {&rAxle, "MPrAxle"},       {&extCam, "MPextCam"},     {&hit, "MPhit"},           {&crashSound, "MPcrashSound"},
      {&trafficHorn, "MPtrafficHorn"}, {&playerHorn, "MPplayerHorn"}, {&nearMiss, "MPnearMiss"},
      {&extEngineSound, "MPextEngineSound"}, {&intEngineSound, "MPintEngineSound"}, {&cracks, "MPcracks"},
      {&driftSound, "MPdriftSound"}};
  for (const auto& [part, name] : names) Rename(*part, name);
}

// Strips what the replica does without. Of the sounds, playerHorn, extEngineSound, cracks and
// driftSound remain, and of the two smokes only smokeRR.
void CarObjectTreeBuilder::CorrectHierarchyMP() {
  // The interior goes with its int, colInt and textSpeedo.
  for (const Part* part : {&extCam, &interior, &intCam, &SpotLight, &smokeRL, &hit, &crashSound, &trafficHorn,
                           &nearMiss, &intEngineSound}) {
    DestroyNow(*part);
  }
}

// Moves the remaining smoke from the right wheel to the car's centre line and keeps its distance
// along the car: (0.7, 0.1, -1.3) becomes (0, 0, -1.3).
void CarObjectTreeBuilder::CorrectPositionMP() {
  if (!smokeRR) return;
  Transform* smoke = smokeRR->transform();
  smoke->SetLocalPosition(engine::Vector3(0.0f, 0.0f, smoke->LocalPosition().z));
  smoke->SetLocalScale(engine::Vector3::One());
}

// Runs after the pruning, so tagged parts that were destroyed there, such as interior, smokeRL and
// intEngineSound, need no entry.
void CarObjectTreeBuilder::CorrectTagsMP() {
  // The player car finds its parts by tag in the whole scene: a replica carries none
  // of those tags (the flares, and the body, smoke and engine sound it keeps).
  for (const Part* part : {&headR, &headL, &brakeL, &brakeR, &exterior, &extBody, &smokeRR, &extEngineSound}) {
    if (*part) (*part)->SetTag("Untagged");
  }
}

void CarObjectTreeBuilder::CorrectComponentsMP() {
  // The driving component goes, so the replica keeps the car's parts but none of that component's
  // behaviour.
  if (auto* driver = gameObject()->GetComponent<driving::Car>()) engine::Object::DestroyImmediate(driver);
  // The share component from the player build is reused, with its player flag left as it was.
  if (auto* share = gameObject()->GetComponent<multiplayer::MPShare>()) share->remote = true;
  // These kept sounds are set to full volume; extEngineSound is also kept, but its volume is not
  // touched here.
  for (const Part* part : {&playerHorn, &cracks, &driftSound}) {
    if (!*part) continue;
    if (auto* source = (*part)->GetComponent<engine::AudioSource>()) source->SetVolume(1.0f);
  }
}

}  // namespace devtools
