/*
 * Builds two test scenes entirely in code and registers their builders with the scene manager.
 * Shared helpers make coloured primitives, the camera with its sun, and a column of buttons. The
 * showroom fills a DebugGarages component with the objects it switches, and the test scene sets up
 * balls to throw and a sphere that cycles through materials. In both, a component that reads its
 * fields in Awake sits on an object kept inactive until those fields are set.
 */
#include "devtools/showroom/ShowroomScenes.h"

#include <memory>
#include <string>

#include "content/scenes/SceneLoader.h"
#include "devtools/showroom/BallControl.h"
#include "devtools/showroom/DebugGarages.h"
#include "devtools/showroom/MaterialPreviewController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlanarReflectionCamera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/CanvasConstructor.h"

namespace devtools {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Primitives;
using engine::Vector3;
using framework::CanvasConstructor;

namespace {

// Each call makes a new material, so changing one piece's colour or gloss leaves the others alone.
std::shared_ptr<engine::Material> Lit(const Color& color) {
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetMainColor(color);
  return material;
}

// Position and scale are local: relative to the parent when one is given, otherwise to the world.
// The primitive must carry a MeshRenderer, as it is used without a test.
GameObject* Piece(PrimitiveType type, const std::string& name, const Vector3& position, const Vector3& scale,
                  const Color& color, engine::Transform* parent = nullptr) {
  GameObject* go = Primitives::CreateObject(type, name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(color));
  return go;
}

// An empty parent object lets a whole set of pieces be shown or hidden with one SetActive.
GameObject* Group(const std::string& name) { return GameObject::Create(name); }

void BuildCameraAndSun(const Vector3& cameraPosition) {
  GameObject* eye = GameObject::Create("Main Camera");
  // The tag marks this as the main camera, which DebugGarages looks up through Camera::Main.
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>()->SetBackgroundColor(Color(0.18f, 0.2f, 0.24f, 1.0f));
  eye->AddComponent<engine::AudioListener>();
  // SwitchPostProcessing looks for this layer on the camera's own object, so it has to sit here.
  eye->AddComponent<engine::PostProcessLayer>();
  eye->transform()->SetPosition(cameraPosition);
  // The aim is worked out from the camera's position, so the position is set first. The target
  // lies a little above the floor's centre.
  eye->transform()->LookAt(Vector3(0.0f, 0.8f, 0.0f));
  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  // A directional light shines the same way everywhere, so only its rotation is set and its
  // position does not matter.
  sun->transform()->SetLocalEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
}

// A canvas with a column of buttons on the left; answers the column.
engine::RectTransform* ButtonColumn() {
  engine::RectTransform* canvas =
      CanvasConstructor::CreateCanvas("ShowroomCanvas", engine::RenderMode::ScreenSpaceOverlay, 10);
  engine::RectTransform* column = nullptr;
  CanvasConstructor::AddObject("Buttons", canvas, column, engine::Vector4(0.0f, 0.05f, 0.0f, 0.95f),
                               engine::Rect(10.0f, 0.0f, 220.0f, 0.0f), 0.0f, 0.5f);
  column->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(6.0f);
  return column;
}

// The action may be left empty: the showroom's buttons are made without one and get their handlers
// from DebugGarages.
engine::Button* AddButton(engine::RectTransform* column, const std::string& label, engine::Action<> onClick = {}) {
  engine::Button* button = CanvasConstructor::AddButton(column, label, std::move(onClick));
  button->gameObject()->SetName(label);
  return button;
}

void AddMenuButton(engine::RectTransform* column) {
  AddButton(column, "Menu", [] { content::SceneLoader::SwitchToScene("Menu", true); });
}

}  // namespace

// The scene argument is ignored by both builders, which create their objects directly. These names
// are what a scene is later loaded by.
void ShowroomScenes::Register() {
  engine::SceneManager::RegisterScene(kShowroomScene, [](engine::Scene) { BuildShowroom(); });
  engine::SceneManager::RegisterScene(kTestScene, [](engine::Scene) { BuildTestScene(); });
}

void ShowroomScenes::BuildShowroom() {
  BuildCameraAndSun(Vector3(0.0f, 2.5f, -7.0f));
  // One half of what the post-processing button flips; the other is the layer on the camera.
  GameObject::Create("PostProcessVolume")->AddComponent<engine::PostProcessVolume>();

  GameObject* floor = Piece(PrimitiveType::Plane, "Floor", Vector3::Zero(), Vector3(2.0f, 1.0f, 2.0f),
                            Color(0.35f, 0.35f, 0.38f, 1.0f));
  auto* mirror = floor->AddComponent<engine::PlanarReflectionCamera>();
  // Mirror and plane both start off, so the first press of the mirror button turns both on.
  mirror->SetEnabled(false);
  // Lies 0.01 above the floor so that the two surfaces do not coincide.
  GameObject* mirrorPlane = Piece(PrimitiveType::Plane, "MirrorPlane", Vector3(0.0f, 0.01f, 0.0f),
                                  Vector3(0.6f, 1.0f, 0.6f), Color(0.7f, 0.8f, 0.9f, 1.0f));
  mirrorPlane->SetActive(false);

  GameObject* garageA = Group("Garage A");
  // With unit cubes, a centre at y = 2 and a height of 4 stand the wall on the floor. It spans x
  // from -7 to 7 and so meets the left wall at -7.
  Piece(PrimitiveType::Cube, "Back wall", Vector3(0.0f, 2.0f, 6.0f), Vector3(14.0f, 4.0f, 0.3f),
        Color(0.55f, 0.5f, 0.45f, 1.0f), garageA->transform());
  Piece(PrimitiveType::Cube, "Left wall", Vector3(-7.0f, 2.0f, 0.0f), Vector3(0.3f, 4.0f, 12.0f),
        Color(0.55f, 0.5f, 0.45f, 1.0f), garageA->transform());
  GameObject* garageB = Group("Garage B");
  Piece(PrimitiveType::Cube, "Back wall", Vector3(0.0f, 2.0f, 6.0f), Vector3(14.0f, 4.0f, 0.3f),
        Color(0.25f, 0.3f, 0.4f, 1.0f), garageB->transform());
  // Garage B starts hidden and A shown; flipping both then swaps them, and the two are never
  // visible together as long as only that button changes them.
  garageB->SetActive(false);

  GameObject* car = Group("Car");
  Piece(PrimitiveType::Cube, "Body", Vector3(0.0f, 0.6f, 0.0f), Vector3(1.8f, 0.6f, 4.2f),
        Color(0.8f, 0.1f, 0.1f, 1.0f), car->transform());
  // The cabin rests on the body: the body reaches up to 0.6 + 0.3 = 0.9, and the cabin starts at
  // 1.15 - 0.25 = 0.9.
  Piece(PrimitiveType::Cube, "Cabin", Vector3(0.0f, 1.15f, -0.2f), Vector3(1.5f, 0.5f, 2.0f),
        Color(0.15f, 0.15f, 0.18f, 1.0f), car->transform());

  GameObject* fog = Group("Fog");
  Piece(PrimitiveType::Cube, "Haze", Vector3(0.0f, 0.3f, 4.0f), Vector3(12.0f, 0.6f, 1.0f),
        Color(0.8f, 0.8f, 0.85f, 0.5f), fog->transform());
  GameObject* reflections = Group("Reflections");
  Piece(PrimitiveType::Sphere, "Probe", Vector3(3.0f, 2.5f, 3.0f), Vector3(0.3f, 0.3f, 0.3f),
        Color(0.9f, 0.9f, 1.0f, 1.0f), reflections->transform());
  GameObject* lamps = Group("Lights");
  // The light hangs under the group object, so the Lights button switches this spot and leaves the
  // sun on.
  auto* spot = GameObject::Create("Spot Light", lamps->transform())->AddComponent<engine::Light>();
  spot->SetType(engine::LightType::Spot);
  spot->transform()->SetPosition(Vector3(0.0f, 4.0f, 0.0f));
  // A pitch of 90 degrees points the spot straight down onto the car.
  spot->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));

  // The buttons are wired when the showroom wakes: it is built inactive and woken last.
  GameObject* showroom = GameObject::Create("DebugGarages");
  showroom->SetActive(false);
  auto* debug = showroom->AddComponent<DebugGarages>();
  // The three display objects share one place, which works because only one of them is active at a
  // time.
  const Vector3 stand(3.5f, 0.75f, 0.0f);
  debug->_objects = {Piece(PrimitiveType::Cube, "Display Box", stand, Vector3::One(), Color(0.9f, 0.7f, 0.2f, 1.0f)),
                     Piece(PrimitiveType::Sphere, "Display Sphere", stand, Vector3::One(), Color(0.2f, 0.7f, 0.9f, 1.0f)),
                     Piece(PrimitiveType::Cylinder, "Display Cylinder", stand, Vector3(0.7f, 0.5f, 0.7f),
                           Color(0.4f, 0.9f, 0.4f, 1.0f))};
  // The first object stays visible to match the starting _index of 0, so the first press of Next
  // shows the sphere.
  for (std::size_t i = 1; i < debug->_objects.size(); ++i) debug->_objects[i]->SetActive(false);
  // The plane goes in its own list because SwitchMirror sets it to the mirror's state; the lists
  // after it are flipped.
  debug->_planes = {mirrorPlane};
  debug->_garages = {garageA, garageB};
  debug->_cars = {car};
  debug->_Fog = {fog};
  debug->_Reflections = {reflections};
  debug->_Light = {lamps};

  engine::RectTransform* column = ButtonColumn();
  // These buttons carry no action yet. Storing them in the fields is what lets Awake find and wire
  // them, so a new button needs both its field here and a Wire call there.
  debug->_buttonNext = AddButton(column, "Next");
  debug->_buttonPrev = AddButton(column, "Previous");
  debug->_buttonPostProc = AddButton(column, "Post processing");
  debug->_buttonMirror = AddButton(column, "Mirror");
  debug->_buttonGarage = AddButton(column, "Garages");
  debug->_buttonCar = AddButton(column, "Cars");
  debug->_buttonFog = AddButton(column, "Fog");
  debug->_buttonReflections = AddButton(column, "Reflections");
  debug->_buttonLight = AddButton(column, "Lights");
  debug->_buttontestScene = AddButton(column, "Test scene");
  // The menu button brings its own action and does not go through DebugGarages.
  AddMenuButton(column);
  showroom->SetActive(true);
}

void ShowroomScenes::BuildTestScene() {
  BuildCameraAndSun(Vector3(0.0f, 6.0f, -12.0f));
  // The floor is 0.5 thick and centred at -0.25, which puts its top at y = 0.
  GameObject* floor = Piece(PrimitiveType::Cube, "Floor", Vector3(0.0f, -0.25f, 0.0f), Vector3(20.0f, 0.5f, 20.0f),
                            Color(0.3f, 0.32f, 0.3f, 1.0f));
  // Gives the thrown balls a surface to land on.
  floor->AddComponent<engine::BoxCollider>();

  GameObject* toy = GameObject::Create("BallControl");
  auto* control = toy->AddComponent<BallControl>();
  // One colour per ball: the loop below indexes this array, so its count must not exceed the
  // number of entries.
  const Color colours[] = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.2f, 0.4f, 0.9f, 1.0f},
                           {0.9f, 0.8f, 0.2f, 1.0f}};
  for (int i = 0; i < 4; ++i) {
    // The balls stand in a row at x = -3, -1, 1 and 3. At height 1 with a diameter of 1 they start
    // half a unit above the floor and drop onto it.
    GameObject* ball = Piece(PrimitiveType::Sphere, "Ball " + std::to_string(i + 1),
                             Vector3(-3.0f + 2.0f * static_cast<float>(i), 1.0f, 0.0f), Vector3::One(), colours[i]);
    ball->AddComponent<engine::SphereCollider>();
    // The control gets the rigidbody, not the ball object, since Throw sets velocity and force on
    // it.
    control->balls.emplace_back(ball->AddComponent<engine::Rigidbody>());
  }

  GameObject* preview = Piece(PrimitiveType::Sphere, "MaterialPreview", Vector3(0.0f, 2.5f, 4.0f),
                              Vector3(2.0f, 2.0f, 2.0f), Color::White());
  // Kept inactive while it is set up, because MaterialPreviewController shows its material in
  // Awake and would do nothing there without a renderer.
  preview->SetActive(false);
  auto* cycler = preview->AddComponent<MaterialPreviewController>();
  cycler->m_renderer = preview->GetComponent<engine::MeshRenderer>();
  auto glossy = Lit(Color(0.8f, 0.1f, 0.1f, 1.0f));
  glossy->SetFloat("_Glossiness", 0.9f);
  auto emissive = std::make_shared<engine::Material>("Emissive");
  emissive->SetMainColor(Color(1.0f, 0.8f, 0.3f, 1.0f));
  // The list order is the stepping order. Index 0, the grey material, replaces the white one from
  // Piece as soon as the object wakes.
  cycler->m_materials = {Lit(Color(0.7f, 0.7f, 0.7f, 1.0f)), glossy, emissive};
  preview->SetActive(true);

  engine::RectTransform* column = ButtonColumn();
  // The handlers hold a Ref instead of the plain pointer and test it, so a click after the
  // component is gone does nothing.
  AddButton(column, "Throw", [ref = engine::Ref<BallControl>(control)] {
    if (ref) ref->Throw();
  });
  // Stepping wraps, so going back from the first material shows the emissive one.
  AddButton(column, "<", [ref = engine::Ref<MaterialPreviewController>(cycler)] {
    if (ref) ref->Previous();
  });
  AddButton(column, ">", [ref = engine::Ref<MaterialPreviewController>(cycler)] {
    if (ref) ref->Next();
  });
  AddMenuButton(column);
}

}  // namespace devtools
