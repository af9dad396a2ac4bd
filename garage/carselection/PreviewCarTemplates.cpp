/*
 * Turns every car resource that loads from "Cars" into a template for the garage's car. Register
 * stores a factory under a key made from the car's id, and Build runs only when that factory is
 * called. Build assembles the hierarchy from the driving code's own body, cabin and wheel
 * builders, then adds what the garage needs: paint materials kept on PreviewCar, a camera point in
 * the cabin, and a cloth cover with its reveal controller.
 */
#include "garage/carselection/PreviewCarTemplates.h"

#include <memory>
#include <vector>

#include "driving/car/Flare.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarBody.h"
#include "driving/cars/CarParts.h"
#include "driving/cars/CarResource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "garage/camera/OrbitalObjectPoint.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/reveal/CarCoverController.h"
#include "garage/reveal/CombustionEffect.h"
#include "garage/reveal/CombustionShader.h"

namespace garage {

using driving::CarBody;
using driving::PlayerCarTemplates;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Gives the new object its parent's layer, so the whole hierarchy follows the layer of the root.
// The parent must not be null.
GameObject* Child(const char* name, Transform* parent, const Vector3& position = Vector3::Zero()) {
  return driving::carparts::Child(name, parent, position, parent->gameObject()->Layer());
}

// The cloth over the car: the shell and the glass as one surface, a little larger and
// hanging a little lower, so the car inside cannot be seen.
std::shared_ptr<engine::Mesh> CoverMesh(const driving::CarBodyDesign& design) {
  const driving::CarBodyMeshes& body = CarBody::Meshes(design);
  // Both parts take index 0 of a single submesh, so one cloth material covers them.
  auto mesh = CarBody::Merge(design.name + "Cover", {{body.paint, 0, Vector3::Zero()}, {body.glass, 0, Vector3::Zero()}}, 1);
  std::vector<Vector3> vertices = mesh->Vertices();
  for (Vector3& v : vertices) {
    // The drop grows from nothing at the belt line to 0.08 at y = 0, which leaves no step at the
    // belt. With a belt of 0.8, a vertex at 0.4 drops 0.04 and ends at 0.408 + 0.01 - 0.04 =
    // 0.378.
    const float drop = v.y < design.belt ? 0.08f * (design.belt - v.y) / design.belt : 0.0f;
    v = Vector3(v.x * 1.04f, v.y * 1.02f + 0.01f - drop, v.z * 1.025f);
  }
  mesh->SetVertices(std::move(vertices));
  // The merged mesh was smaller, so its bounds have to be taken again from the moved vertices.
  mesh->RecalculateBounds();
  return mesh;
}

GameObject* Build(const driving::CarResource& resource) {
  const driving::CarConfig& config = resource.config();
  // Shape places the cabin, wheels and shadow, while design forms the exterior and the cover; both
  // come from the same id, so they describe one car.
  const driving::carparts::CarShape shape = driving::carparts::CarShapeOf(resource.stringId());
  const driving::CarBodyDesign design = CarBody::ForCar(resource.stringId());

  GameObject* root = GameObject::Create(resource.stringId());
  Transform* r = root->transform();
  auto* car = root->AddComponent<PreviewCar>();
  // PreviewCar holds the three configs by value, so each instance carries its own copies.
  car->m_config = config;
  car->m_customizationConfig = resource.customizationConfig();
  car->m_modificationConfig = resource.modificationConfig();

  auto paint = driving::carparts::MakeMaterial("CarPaint", config.defaultPaintColor());
  paint->SetColor("_FreshnelColor", config.defaultAttenuationColor());
  auto rims = driving::carparts::MakeMaterial("Lit", config.defaultWheelPaintColor());
  auto cabin = driving::carparts::MakeMaterial("Lit", config.defaultInteriourColor());
  auto dark = driving::carparts::MakeMaterial("Lit", Color(0.05f, 0.05f, 0.05f, 1.0f));
  // These are the same material objects handed to the builders below, so the paint fields and the
  // models share them.
  car->m_carPaintMaterial = paint;
  car->m_wheelPaintMaterial = rims;
  car->m_interiourPaintMaterial = cabin;

  Transform* extBody = Child("extBody", r)->transform();
  car->m_extBody = extBody;
  GameObject* exterior = Child("exterior", extBody);
  PlayerCarTemplates::BuildExterior(exterior->transform(), paint, "shell", design);
  // Parked with its lamps on.
  for (auto* lamp : exterior->GetComponentsInChildren<driving::Flare>(true)) lamp->SetBrightness(0.45f);
  car->m_carExteriourHolder = exterior;

  GameObject* interior = Child("interior", extBody);
  Transform* eye = PlayerCarTemplates::BuildInterior(interior->transform(), shape, cabin, dark);
  // Looking round from the driver's seat, not behind it.
  auto* seat = eye->gameObject()->AddComponent<OrbitalObjectPoint>();
  // The flags match the five fields assigned below one for one; keep the two in step.
  seat->m_overrides = OrbitalObjectPoint::TargetOffset | OrbitalObjectPoint::ClampAngles |
                      OrbitalObjectPoint::MinAngles | OrbitalObjectPoint::MaxAngles |
                      OrbitalObjectPoint::LocalAngularOffset;
  seat->m_targetOffset = 0.01f;
  seat->m_clampAngles = true;
  // Limits the view to between -30 and 35 on x and 120 to either side on y.
  seat->m_minAngles = {-30.0f, -120.0f, 0.0f};
  seat->m_maxAngles = {35.0f, 120.0f, 0.0f};
  seat->m_localAngularOffset = {8.0f, 0.0f, 0.0f};
  car->m_interiourCamHolder = eye;
  car->m_carInteriourHolder = interior;
  // The template starts with the exterior showing and the cabin hidden.
  interior->SetActive(false);

  // Wheels hang from the root, not extBody, so moving the body leaves them in place. The sign
  // picks the side: -1 left, 1 right.
  PlayerCarTemplates::AddWheel("FL", r, shape, -1.0f, shape.frontAxle, dark, rims);
  PlayerCarTemplates::AddWheel("FR", r, shape, 1.0f, shape.frontAxle, dark, rims);
  PlayerCarTemplates::AddWheel("RL", r, shape, -1.0f, shape.rearAxle, dark, rims);
  PlayerCarTemplates::AddWheel("RR", r, shape, 1.0f, shape.rearAxle, dark, rims);
  // Slightly larger than the car so that a dark rim shows: a width of 2.0 gives 2.1.
  driving::carparts::Draw(Child("shadow", r, {0.0f, 0.006f, 0.0f}),
                          engine::Primitives::Box({shape.size.x * 1.05f, 0.01f, shape.size.z * 1.03f}),
                          driving::carparts::MakeMaterial("Unlit", Color(0.02f, 0.02f, 0.025f, 1.0f)));

  // The cover of a car never revealed.
  CombustionShader::Register();
  GameObject* cover = Child("cover", extBody);
  // The material finds its shader by name, hence the registration before it.
  auto cloth = std::make_shared<engine::Material>(CombustionShader::kName);
  cloth->SetMainColor(Color(0.42f, 0.44f, 0.5f, 1.0f));
  driving::carparts::Draw(cover, CoverMesh(design), cloth);
  auto* effect = cover->AddComponent<CombustionEffect>();
  effect->m_edgeSize = 0.2f;
  auto* reveal = root->AddComponent<CarCoverController>();
  reveal->m_settings = car;
  reveal->m_effect = effect;
  return root;
}

}  // namespace

void PreviewCarTemplates::Register() {
  for (const std::string& asset : engine::Resources::List("Cars")) {
    std::shared_ptr<driving::CarResource> car = driving::CarResource::Load(asset);
    // A resource that fails to load gets no template, and the rest still register.
    if (!car) continue;
    // The lambda holds its own shared_ptr, keeping the resource alive for later builds.
    engine::Resources::RegisterTemplate(Key(car->stringId()), [car] { return Build(*car); });
  }
}

}  // namespace garage
