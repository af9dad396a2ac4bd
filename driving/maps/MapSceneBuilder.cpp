/*
 * Assembles a playable map scene from configuration and scene data. Registration ties each valid
 * map's name to a callback, the callback loads both data sets by that name, and the final Build
 * creates the objects in a fixed order. Collision layers are configured first, then come sky and
 * camera, then the road, whose path also places the roadside and the lake. Controllers follow,
 * wired to the camera and HUD made before them, and the traffic object wakes last. Helpers pass
 * their results on through return values, the scene or the global render settings.
 */
#include "driving/maps/MapSceneBuilder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "devtools/debug/DebugRidePanel.h"
#include "driving/camera/DeathPathFollower.h"
#include "driving/camera/Sky.h"
#include "driving/camera/SmoothFollowScript.h"
#include "driving/driver/DriverFigure.h"
#include "driving/driver/GameController.h"
#include "driving/hunting/CarHunterController.h"
#include "driving/hunting/GameCompletePanel.h"
#include "driving/hunting/GameInformPanel.h"
#include "driving/maps/RideHudLayout.h"
#include "driving/mirrors/MirrorFloor.h"
#include "driving/mirrors/MirrorObject.h"
#include "driving/roads/RoadDefinition.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/Road.h"
#include "driving/roads/RoadVisuals.h"
#include "driving/roads/RoadsideDressing.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "multiplayer/Reconnection.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "multiplayer/standings/RacePlayerList.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

void BuildSky(const MapSceneConfig& scene) {
  auto sky = std::make_shared<engine::Material>("Skybox");
  sky->SetColor("_SkyColor", scene.skyColor);
  sky->SetColor("_HorizonColor", scene.horizonColor);
  sky->SetColor("_GroundColor", scene.groundColor);
  engine::RenderSettings::SetSkybox(std::move(sky));
  engine::RenderSettings::SetAmbientLight(scene.ambientColor);
  engine::RenderSettings::SetFog(true);
  // Fog shares the horizon's colour, so distant geometry fades into the sky behind it instead of
  // standing out as a silhouette.
  engine::RenderSettings::SetFogColor(scene.horizonColor);
  engine::RenderSettings::SetFogStartDistance(scene.fogStart);
  engine::RenderSettings::SetFogEndDistance(scene.fogEnd);

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetRotation(engine::Quaternion::Euler(scene.sunAngles));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(scene.sunColor);
  light->SetIntensity(scene.sunIntensity);
  sun->AddComponent<Sky>();
}

// Returns the camera so that Build can put the follow script on the same object.
engine::Camera* BuildCamera(const MapSceneConfig& scene) {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::Skybox);
  camera->SetBackgroundColor(scene.horizonColor);
  camera->SetFieldOfView(60.0f);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(1500.0f);
  go->AddComponent<engine::AudioListener>();
  return camera;
}

// What a thrown driver lands on: the road's surface and the ground beneath, on the
// layer that only the driver's ragdoll meets.
void BuildGround(Road& road) {
  const int layer = engine::LayerMask::NameToLayer("Ground");
  // A negative number means the layer does not exist. Without the layer or a road mesh no collider
  // is made at all, not even the flat one under the road.
  if (layer < 0 || !road.m_filter || !road.m_filter->SharedMesh()) return;
  GameObject* surface = GameObject::Create("RoadGround", road.transform());
  surface->SetLayer(layer);
  // The collider uses the very mesh the road shows, so the landing surface matches the visible
  // one.
  surface->AddComponent<engine::MeshCollider>()->SetSharedMesh(road.m_filter->SharedMesh());
  if (engine::Transform* ground = road.transform()->Find("Ground")) {
    GameObject* floor = GameObject::Create("GroundCollider", ground);
    floor->SetLayer(layer);
    auto* box = floor->AddComponent<engine::BoxCollider>();
    // The box is 1 high and centred at -0.5, so its top face lies at the ground object's local
    // height 0.
    box->SetCenter({0.0f, -0.5f, 0.0f});
    box->SetSize({5000.0f, 1.0f, 5000.0f});
  }
}

// The lake in the middle of the loop, a mirror seen from the road.
void BuildMirrorFloor(const VertexPath& path) {
  // The centre is the mean of the path's points, so a stretch with densely spaced points pulls it
  // towards itself. A path without points leaves the centre at the origin and the lowest height at
  // 0.
  Vector3 centre = Vector3::Zero();
  float lowest = 0.0f;
  for (int i = 0; i < path.NumPoints(); ++i) {
    const Vector3 p = path.GetPositionAtIndex(i);
    centre += p / static_cast<float>(path.NumPoints());
    // The first point replaces the initial 0. Otherwise a road at heights 5 and 8 would report 0
    // as its lowest point instead of 5.
    lowest = i == 0 ? p.y : std::min(lowest, p.y);
  }
  GameObject* lake = GameObject::Create("MirrorFloor");
  // Facing up (a mirror faces its -z), just over the ground.
  lake->transform()->SetPositionAndRotation({centre.x, lowest - 0.3f, centre.z}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  auto mesh = engine::Primitives::Quad(320.0f, 200.0f);
  lake->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  // The quad's material and the mirror share this one texture, so a replacement has to be set on
  // both.
  auto texture = std::make_shared<engine::RenderTexture>(256, 128, 24);
  auto material = std::make_shared<engine::Material>("Unlit");
  material->SetMainColor({0.62f, 0.76f, 0.86f, 1.0f});
  material->SetMainTexture(texture);
  lake->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  // Kept inactive while the mirror's fields are filled in, so that it wakes with its texture and
  // clip planes already set.
  lake->SetActive(false);
  auto* mirror = lake->AddComponent<MirrorObject>();
  mirror->m_renderTexture = texture;
  mirror->m_sampleRate = 0.5f;
  mirror->m_nearClipPlane = 0.3f;
  mirror->m_farClipPlane = 1500.0f;
  lake->AddComponent<MirrorFloor>();
  lake->SetActive(true);
}

// The pick-ups the traffic places on the road, in the order of Traffic::BonusNames.
std::vector<engine::Ref<GameObject>> BuildBonuses() {
  static const std::array<Color, Traffic::BonusCount> colours = {{
      {1.0f, 0.82f, 0.2f, 1.0f},   // 500 points: gold
      {0.3f, 0.9f, 1.0f, 1.0f},    // 1500 points: cyan
      {1.0f, 0.25f, 0.15f, 1.0f},  // more power: red
      {0.3f, 1.0f, 0.35f, 1.0f},   // no traffic: green
      {0.75f, 0.3f, 1.0f, 1.0f},   // double score: violet
  }};
  std::vector<engine::Ref<GameObject>> bonuses;
  for (int i = 0; i < Traffic::BonusCount; ++i) {
    GameObject* bonus = GameObject::Create(Traffic::BonusNames[static_cast<std::size_t>(i)]);
    auto* trigger = bonus->AddComponent<engine::BoxCollider>();
    trigger->SetCenter({0.0f, 1.2f, 0.0f});
    // Centred at height 1.2 and 2.5 high, the trigger reaches from -0.05 to 2.45 above the
    // pick-up's origin, so it starts just below the origin and leaves no gap there.
    trigger->SetSize({2.5f, 2.5f, 2.5f});
    trigger->SetIsTrigger(true);

    GameObject* coin = GameObject::Create("coin", bonus->transform());
    coin->transform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
    coin->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Each pick-up gets a material of its own, because the colour differs from one to the next.
    auto material = std::make_shared<engine::Material>("Emissive");
    material->SetMainColor(colours[static_cast<std::size_t>(i)]);
    material->SetFloat("_Brightness", 1.5f);
    coin->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cylinder(0.8f, 0.15f, 24));
    coin->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));

    bonus->SetActive(false);
    bonuses.emplace_back(bonus);
  }
  return bonuses;
}

// Four lanes laid out across the road, leftmost (negative) first.
std::array<float, Traffic::LaneCount> Lanes(RoadDefinition road, const std::string& mapName) {
  if (road.laneCount != Traffic::LaneCount) {
    engine::Debug::LogError(engine::Str("Map '", mapName, "': its road has ", road.laneCount,
                                        " lanes; traffic lays out ", Traffic::LaneCount));
    // The road was passed by value, so this correction affects only the traffic's lane offsets;
    // the caller's definition keeps its own count.
    road.laneCount = Traffic::LaneCount;
  }
  std::array<float, Traffic::LaneCount> lanes{};
  const std::vector<float> offsets = road.LaneOffsets();
  // The array has a fixed size, so the copy depends on the lane count having been corrected above
  // and on one offset per lane.
  std::copy(offsets.begin(), offsets.end(), lanes.begin());
  return lanes;
}

// Limits the wanted number to the valid template numbers, 0 to count - 1, and logs a change. If
// there were 20 templates, 25 would become 19 and -3 would become 0.
int BotsAmount(int wanted, const std::string& mapName) {
  const int most = TrafficCarTemplates::TemplateCount - 1;
  const int amount = std::clamp(wanted, 0, most);
  if (amount != wanted) {
    engine::Debug::LogError(
        engine::Str("Map '", mapName, "': ", wanted, " is no traffic template number; ", amount, " stands in"));
  }
  return amount;
}

}  // namespace

std::vector<std::string> MapSceneBuilder::RegisterMapScenes() {
  std::vector<std::string> names;
  for (const auto& map : engine::Resources::LoadAll<MapConfig>("Maps")) {
    // Validation logs a rejected asset; skipping it keeps nameless scenes out of both the registry
    // and the returned list.
    if (!MapUtils::ValidateMapConfig(map.get())) continue;
    const std::string name = map->m_sceneName;
    // The callback holds its own copy of the name, since it can run after this loop has ended. The
    // config is requested again by name when the scene is built.
    engine::SceneManager::RegisterScene(name, [name](engine::Scene) { Build(name); });
    names.push_back(name);
  }
  return names;
}

void MapSceneBuilder::Build(const std::string& sceneName) {
  auto map = MapConfig::Load(sceneName);
  if (!map) {
    engine::Debug::LogError(engine::Str("Map '", sceneName, "' is unknown; its scene stays empty"));
    return;
  }
  Build(*map, MapSceneConfig::Load(sceneName));
}

void MapSceneBuilder::Build(const MapConfig& map, const MapSceneConfig& scene) {
  // Layer rules are set before the first object is created, so nothing built below exists under
  // unconfigured layers.
  TrafficCarTemplates::ConfigureSensorLayer();
  multiplayer::ReplicaCarTemplates::ConfigureLayers();
  DriverFigure::ConfigureLayers();
  BuildSky(scene);
  engine::Camera* camera = BuildCamera(scene);

  const RoadDefinition road = RoadDefinition::Load(map.m_road);
  const RoadPaths paths = RoadPathGenerator::CreateRoadPaths(road);
  // The road builder may return null; the ground colliders are then left out and building goes on.
  if (Road* surface = RoadVisuals::Build(nullptr, road, paths.pathOrig)) BuildGround(*surface);
  // Roadside and lake need a path to be placed by. Without one they are skipped, while the camera,
  // HUD and traffic are still made.
  if (paths.pathOrig) {
    RoadsideDressing::Build(road, paths.pathOrig->Path(), scene.night);
    if (scene.mirrorFloor) BuildMirrorFloor(paths.pathOrig->Path());
  }

  auto* gameController = GameObject::Create("GameController")->AddComponent<GameController>();
  // After a crash the main camera also follows the thrown driver.
  gameController->_smoothFollowScript = camera->gameObject()->AddComponent<SmoothFollowScript>();
  gameController->_deathPathFollower = GameObject::Create("DeathPathFollower")->AddComponent<DeathPathFollower>();
  // The HUD has to exist before the player list and the car hunt, which both take parts of it
  // below.
  engine::GameObject* hud = RideHudLayout::Build();
  multiplayer::RacePlayerList::Build(hud->GetComponent<engine::RectTransform>());
  // A room ride that loses its connection for a recoverable reason comes back to its room.
  GameObject::Create("Reconnection")->AddComponent<multiplayer::Reconnection>();
  std::vector<engine::Ref<GameObject>> bonuses = BuildBonuses();
  auto* hunt = GameObject::Create("CarHunterController")->AddComponent<CarHunterController>();
  hunt->_informPanel = hud->GetComponentInChildren<GameInformPanel>(true);
  hunt->_gameCompletePanel = hud->GetComponentInChildren<GameCompletePanel>(true);
  devtools::DebugRidePanel::Build();

  // Last, so that everything it and the player car look up exists when it wakes.
  // Its data is in place before it wakes, also when this runs outside a scene load.
  GameObject* owner = GameObject::Create("Traffic");
  owner->SetTag("Traffic");
  owner->SetActive(false);
  auto* traffic = owner->AddComponent<Traffic>();
  traffic->botsAmount = BotsAmount(scene.botsAmount, map.m_sceneName);
  // Uses the same road definition as the visible road, so the lanes match it unless its lane count
  // had to be corrected.
  traffic->lines = Lanes(road, map.m_sceneName);
  traffic->avSpeed = scene.avSpeed;
  traffic->night = scene.night;
  // Moves the list out, so the local one must not be used after this line.
  traffic->bonuses = std::move(bonuses);
  traffic->_gameController = gameController;
  // Activation is what wakes Traffic, so a newly added setting has to be assigned above this line.
  owner->SetActive(true);
}

}  // namespace driving
