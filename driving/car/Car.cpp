// Car: waking and starting, the frame order, the ride start with its countdown,
// the panels and the settings. The drive model is in CarDrive.cpp.

#include "driving/car/Car.h"

#include <string_view>

#include "content/localization/LocalizationManager.h"
#include "content/audio/AudioControllerBase.h"
#include "content/audio/MusicManager.h"
#include "content/scenes/SceneLoader.h"
#include "devtools/debug/Buffer.h"
#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "driving/cars/CarUtils.h"
#include "driving/maps/MapConfig.h"
#include "driving/roads/Pathwright.h"
#include "driving/traffic/Traffic.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "framework/settings/StoredSetting.h"
#include "garage/menu/MenuSceneBuilder.h"
#include "garage/tuning/CarTuningLoader.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/replica/MPShare.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace driving {

using engine::GameObject;
using engine::Mathf;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Holds the car that woke last; see Awake and OnDestroy.
engine::Ref<Car> Car::player;
float Car::mobileGas = 0.0f;
float Car::mobileBrake = 0.0f;
float Car::mobileLeft = 0.0f;
float Car::mobileRight = 0.0f;
float Car::mobileSliderSteeringInput = 0.0f;
float Car::mobileWheelSteeringInput = 0.0f;
float Car::mobileCamRotateHorizontal = 0.0f;
float Car::mobileCamRotateVertical = 0.0f;
bool Car::horn = false;
bool Car::blink = false;
bool Car::handbrake = false;
// Counts the calls of Restart that found a road, the one made by Start included.
int Car::RestartCounter = 0;

namespace {

constexpr const char* kSteeringTypeKey = "steeringType";

// -1 asks at every restart; 0 to 3 are the steering panels.
int StoredSteeringType() { return framework::StoredSetting::Int(kSteeringTypeKey, -1, 3, 1); }

// True while the shutdown hook is registered, so several cars waking in one engine run add it
// once. The hook clears the flag, which lets the next run register it again.
bool g_sharedStateHooked = false;

// The shared values start afresh with every engine run.
void HookSharedState() {
  if (g_sharedStateHooked) return;
  g_sharedStateHooked = true;
  engine::Engine::AddShutdownHook([] {
    Car::player = nullptr;
    Car::mobileGas = Car::mobileBrake = Car::mobileLeft = Car::mobileRight = 0.0f;
    Car::mobileSliderSteeringInput = Car::mobileWheelSteeringInput = 0.0f;
    Car::mobileCamRotateHorizontal = Car::mobileCamRotateVertical = 0.0f;
    Car::horn = Car::blink = Car::handbrake = false;
    Car::RestartCounter = 0;
    g_sharedStateHooked = false;
  });
}

// The first object at or below root whose tag (or name) matches, depth first.
GameObject* FindBelow(Transform* root, std::string_view key, bool byTag) {
  GameObject* go = root->gameObject();
  if (byTag ? go->CompareTag(key) : go->Name() == key) return go;
  for (Transform* child : root->Children()) {
    if (GameObject* found = FindBelow(child, key, byTag)) return found;
  }
  return nullptr;
}

// Passes null through, so a failed lookup ends as an empty field.
template <typename T>
T* ComponentOf(GameObject* go) {
  return go ? go->GetComponent<T>() : nullptr;
}

void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetText(const Ref<engine::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

std::string SpeedUnitsText(int units) {
  return units == 1 ? content::LocalizationManager::GetString("hud_speed_mph", "MPH")
                    : content::LocalizationManager::GetString("hud_speed_kmh", "KMH");
}

// The ride's choices in the session, or null.
economy::UserGameDataContainer* RideChoices() {
  // The session can be absent, so callers have to test the result and fall back.
  economy::GameSession* session = framework::GameContext::GameSession();
  return session ? session->UserGameDataContainer() : nullptr;
}

}  // namespace

// ---- Waking: the scene contract ----

void Car::FindParts() {
  // A missing part is logged and its field left null instead of stopping the wake, so code using
  // these fields has to test them first.
  Transform* root = transform();
  auto named = [&](std::string_view name) {
    GameObject* go = FindBelow(root, name, false);
    if (!go) engine::Debug::LogError(engine::Str("Car '", Name(), "' has no part named \"", name, "\""));
    return go;
  };
  auto tagged = [&](std::string_view tag) {
    GameObject* go = FindBelow(root, tag, true);
    if (!go) engine::Debug::LogError(engine::Str("Car '", Name(), "' has no part tagged \"", tag, "\""));
    return go;
  };
  auto part = [&](std::string_view name) -> Transform* {
    GameObject* go = named(name);
    return go ? go->transform() : nullptr;
  };

  extBody = tagged("extBody");
  interior = tagged("interior");
  exterior = tagged("exterior");
  txtSpeedo = ComponentOf<engine::Text>(tagged("textSpeedo"));
  smokeRR = ComponentOf<engine::ParticleSystem>(tagged("smokeRR"));
  smokeRL = ComponentOf<engine::ParticleSystem>(tagged("smokeRL"));
  brakeL = ComponentOf<Flare>(tagged("brakeL"));
  brakeR = ComponentOf<Flare>(tagged("brakeR"));
  headL = ComponentOf<Flare>(tagged("headL"));
  headR = ComponentOf<Flare>(tagged("headR"));
  extEngineSound = ComponentOf<EngineSound>(tagged("extEngineSound"));
  intEngineSound = ComponentOf<EngineSound>(tagged("intEngineSound"));

  colExt = ComponentOf<engine::Collider>(named("colExt"));
  colInt = ComponentOf<engine::Collider>(named("colInt"));
  SW = part("SW");
  // The two needles are looked up only for cars with dial angles set. Without these tests a car
  // that has no such dial would log an error for each.
  if (rpmAngle != 0.0f) RP = part("RP");
  if (!speedometrAngles.empty()) SP = part("SP");
  FL = part("FL");
  FR = part("FR");
  RL = part("RL");
  RR = part("RR");
  rAxle = part("rAxle");
  intCam = part("intCam");
  extCam = part("extCam");
  body = part("body");
  hit = ComponentOf<engine::AudioSource>(named("hit"));
  crashSound = ComponentOf<engine::AudioSource>(named("crashSound"));
  trafficHorn = ComponentOf<engine::AudioSource>(named("trafficHorn"));
  playerHorn = ComponentOf<engine::AudioSource>(named("playerHorn"));
  nearMiss = ComponentOf<engine::AudioSource>(named("nearMiss"));
  driftSound = ComponentOf<engine::AudioSource>(named("driftSound"));

  headlights = GetComponentInChildren<engine::Light>(true);
  rig = GetComponent<engine::Rigidbody>();
  if (!rig) engine::Debug::LogError(engine::Str("Car '", Name(), "' has no rigid body"));
}

void Car::FindHud() {
  auto named = [](std::string_view name) {
    GameObject* go = GameObject::Find(name, true);
    if (!go) engine::Debug::LogError(engine::Str("Car: the scene has no object named \"", name, "\""));
    return go;
  };
  auto text = [&](std::string_view name) { return ComponentOf<engine::Text>(named(name)); };

  // The traffic object also gives access to the road: without it RoadPath returns null and Restart
  // gives up before placing the car.
  if (GameObject* go = GameObject::FindWithTag("Traffic", true)) traffic = go->GetComponent<Traffic>();
  if (!traffic) engine::Debug::LogError("Car: the scene has no traffic (an object tagged \"Traffic\")");

  AvailableCars = named("AvailableCars");
  MainPanel = named("MainPanel");
  SteeringTypePanel = named("SteeringTypePanel");
  PausePanel = named("PausePanel");
  RestartPanel = named("RestartPanel");
  touchSteeringPanel = named("touchSteeringPanel");
  gyroSteeringPanel = named("gyroSteeringPanel");
  sliderSteeringPanel = named("sliderSteeringPanel");
  wheelSteeringPanel = named("wheelSteeringPanel");
  SteeringWheel = named("SteeringWheel");
  SteeringSlider = named("SteeringSlider");
  tahometer = named("tahometer");
  if (tahometer) {
    tahometerRect = tahometer->GetComponent<engine::RectTransform>();
    tahometerImage = tahometer->GetComponent<engine::Image>();
  }
  handbrakeButtonImage = ComponentOf<engine::Image>(named("handbrakeButton"));
  masterLeftGameText = named("masterLeftGameText");
  allPlayersLeftGameText = named("allPlayersLeftGameText");
  pausePanelRestartButton = named("pausePanelRestartButton");
  restartPanelRestartButton = named("restartPanelRestartButton");
  rightScoreTransform = named("rightScoreTransform");
  leftScoreTransform = named("leftScoreTransform");
  txtCoinsBonus = named("txtCoinsBonus");
  maxPowerBonus = named("maxPowerBonus");
  noTrafficBonus = named("noTrafficBonus");
  x2Bonus = named("x2Bonus");
  txtSpeed = text("txtSpeed");
  txtSpeedUnits = text("txtSpeedUnits");
  txtScore = text("txtScore");
  txtDriftScore = named("txtDriftScore");
  scoreMultiplierTxt = named("scoreMultiplierTxt");
  txtRestartHighScore = text("txtRestartHighScore");
  txtRestartSpeed = text("txtRestartSpeed");
  txtRestartHighSpeed = text("txtRestartHighSpeed");
  txtRestartDrift = text("txtRestartDrift");
  txtRestartHighDrift = text("txtRestartHighDrift");
  txtLScore = text("txtLScore");
  txtRScore = text("txtRScore");
  txtRestartScore = text("txtRestartScore");
  txtStartCounter = text("txtStartCounter");
  musicVolumeSlider = ComponentOf<engine::Slider>(named("musicVolumeSlider"));
  gameVolumeSlider = ComponentOf<engine::Slider>(named("gameVolumeSlider"));
  musicManager = ComponentOf<content::MusicManager>(GameObject::FindWithTag(content::MusicManager::kTag));

  // Without a main camera cam stays null, and the view code below skips its camera moves.
  if (engine::Camera* main = engine::Camera::Main()) cam = main->transform();
}

// The last shift speed doubles as the top speed. Start overwrites that entry with the tuned
// maximum, so the result can differ between Awake and the ride.
float Car::TopSpeed() const { return shiftSpeedH.empty() ? 0.0f : shiftSpeedH.back(); }

void Car::Awake() {
  HookSharedState();
  // A car that wakes later takes this over from an earlier one.
  player = this;
  FindParts();
  FindHud();

  // Taken with the car where the scene put it. PlaceAt reads the rear axle's position again after
  // each move.
  if (rAxle) rAxlePos = rAxle->Position();
  if (FL) FLpos = FL->Position();
  if (FR) FRpos = FR->Position();
  if (RL) RLpos = RL->Position();
  if (RR) RRpos = RR->Position();

  if (rig) {
    // Puts the mass centre at the body's origin and lines the inertia axes up with the body's own.
    rig->SetCenterOfMass(Vector3::Zero());
    rig->SetAngularVelocity(Vector3::Zero());
    rig->SetInertiaTensorRotation(Quaternion::Identity());
  }

  // In closestDistance x is the distance along the road and y the index of a path point. No point
  // has the index -1, so it stands for none found yet.
  closestDistance.y = -1.0f;
  // Whether this is a room ride is settled once here for most of the class; GameOver asks the
  // manager again because it waits in between.
  _networkManager = framework::GameContext::NetworkManager();
  _isMultiplayerGame = _networkManager && _networkManager->isMultiplayer;
  mPShare = GetComponent<multiplayer::MPShare>();
  // A room ride has no restart: it goes on until the room's game ends.
  if (_isMultiplayerGame) {
    SetActive(pausePanelRestartButton, false);
    SetActive(restartPanelRestartButton, false);
  }
  // The stored whole number becomes a factor from 0.2 upwards: 0 gives 0.2 and 20 gives 0.5.
  // ChangeTiltSens has to keep the same formula.
  tiltSens = static_cast<float>(PlayerPrefs::GetInt("gyroSensetivity", 0)) * 0.015f + 0.2f;
  camType = framework::StoredSetting::Int("camType", 0, 2, 0);
  speedUnits = framework::StoredSetting::Int("speedUnits", 0, 1, 0);
  musicType = PlayerPrefs::GetInt("musicType", 0);
  // On the first run the touch panel, number 1, is chosen and written down, so later reads of the
  // key find a value.
  if (PlayerPrefs::HasKey(kSteeringTypeKey)) {
    steeringType = StoredSteeringType();
  } else {
    steeringType = 1;
    PlayerPrefs::SetInt(kSteeringTypeKey, 1);
  }

  // These are the car's own figures; Start sends the top speed again once the tuned stats are in.
  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (sound) sound->SetTopSpeed(TopSpeed());
  }
  // Remembered so that ResetDriveState can bring the volume back for each ride.
  if (extEngineSound) soundVolume = extEngineSound->MasterVolume();

  if (!PlayerPrefs::HasKey("musicVolume")) PlayerPrefs::SetFloat("musicVolume", 1.0f);
  const float musicVolume = framework::StoredSetting::Float("musicVolume", 0.0f, 1.0f, 1.0f);
  // The slider only has to show the stored value; setting it without notice keeps that from
  // counting as a change by the player.
  if (musicVolumeSlider) musicVolumeSlider->SetValueWithoutNotify(musicVolume);
  if (musicVolume == 0.0f && musicManager) musicManager->MusicVolume(0.0f);
  if (!PlayerPrefs::HasKey("gameVolume")) PlayerPrefs::SetFloat("gameVolume", 1.0f);
  const float gameVolume = framework::StoredSetting::Float("gameVolume", 0.0f, 1.0f, 1.0f);
  if (gameVolumeSlider) gameVolumeSlider->SetValueWithoutNotify(gameVolume);
  GameVolume(gameVolume);

  // Counted when the car wakes, so restarts within the same scene do not add to it.
  if (m_config && m_config->FreeRollAllowed()) CarUtils::IncrementFreeRollUsage(m_config.get());
}

void Car::Start() {
  firstStart = true;
  // Clears a pause that may still be set from before this scene.
  framework::PauseManager::SetPause(false);

  RuntimeCarStats stats = RideStats();
  // savePower keeps the tuned figure; ResetDriveState copies it back, so a change of power during
  // a ride does not outlast the restart.
  power = savePower = stats.enginePower;
  brakeforce = stats.brakeForce;
  turningSpeed = stats.turnSpeed;
  // A maximum of 200 gives 198, just under the top speed.
  maxTurningAtSpeed.y = stats.maxSpeed * 0.99f;
  // From here on TopSpeed returns the tuned maximum, so this has to come before the engine sounds
  // are told.
  if (!shiftSpeedH.empty()) shiftSpeedH.back() = stats.maxSpeed;
  if (extBody) extBody->transform()->SetLocalPosition(Vector3(0.0f, stats.clearence, 0.0f));
  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (sound) sound->SetTopSpeed(TopSpeed());
  }

  ApplyTuning();

  StartRoomRide();

  // Comes last because the reset inside it copies savePower, set above. The arguments ask for a
  // first start at a random road point, with no distance given.
  Restart(-1.0f, false, true, -1);
}

void Car::OnDestroy() {
  // Another car may have woken since and taken the place, and it must not be cleared by this one
  // going.
  if (player == this) player = nullptr;
}

// ---- Each frame ----

void Car::Update() {
  CarControl();
  CarRotation();
  GearBox();
  Lights();
  const float dt = engine::Time::DeltaTime();
  // A crash stops the trip time and the score display, while _raceDuration below runs on.
  if (!crash) {
    SetText(txtScore, std::to_string(score));
    _timeOfTrip += dt;
  }
  // The button works only while no countdown text is showing and never in a room. After a crash it
  // waits for the restart panel, so a press cannot cut into the delay in GameOver.
  if (engine::Input::GetButtonUp(buttonRestart) && (!txtStartCounter || txtStartCounter->text().empty()) &&
      !_isMultiplayerGame && (!crash || (RestartPanel && RestartPanel->ActiveSelf()))) {
    Restart(-1.0f, false, false, -1);
  }
  WriteTrackedPoint();
  // Only the height is replaced, by the road's height at the car's distance. Loop wraps a distance
  // past the end of the path round to its start.
  if (VertexPath* path = RoadPath(); path && rig) {
    Vector3 p = rig->Position();
    p.y = path->GetPositionAtDistance(closestDistance.x, EndOfPathInstruction::Loop).y;
    rig->SetPosition(p);
  }
  if (_isMultiplayerGame) MPShareUpdate();
  _raceDuration += dt;
}

void Car::FixedUpdate() {
  // The camera follows in the same physics step, after the car has moved, so it aims at the new
  // place and not at the one before.
  CarMove();
  CameraControl();
}

void Car::WriteTrackedPoint() {
  if (!traffic) return;
  auto& tracked = traffic->trafficDistPos;
  if (_playerNumber >= 0 && static_cast<std::size_t>(_playerNumber) < tracked.size()) {
    // Traffic is given a point 200 further along the road than the car: at distance 350 it gets
    // 550. A player number outside the list writes nothing.
    tracked[static_cast<std::size_t>(_playerNumber)] = closestDistance.x + 200.0f;
  }
}

VertexPath* Car::RoadPath() const {
  // The pointer leads into an object the traffic holds, so the caller does not own it and has to
  // test it for null.
  if (!traffic || !traffic->path) return nullptr;
  return &traffic->path->Path();
}

// ---- Contacts ----

void Car::OnTriggerExit(engine::Collider& other) {
  engine::Rigidbody* otherBody = other.AttachedRigidbody();
  // An overtake counts only above 120 and against something with a rigid body. Nothing is scored
  // after a crash or in reset mode.
  if (!(speed > 120.0f) || !otherBody || crash || isResetMode) return;
  // The factor 3.6 turns metres per second into km/h. At 150 the other car must be below 120: 25
  // m/s is 90 and counts, 35 m/s is 126 and does not.
  if (!(otherBody->Velocity().Magnitude() * 3.6f < speed - 30.0f)) return;
  const Vector3 forward = transform()->Forward();
  // A negative dot product means the two cars face opposite ways, which pays a fifth more.
  const float oncoming = Vector3::Dot(otherBody->transform()->Forward(), forward) < 0.0f ? 1.2f : 1.0f;
  // At speed 150 with both multipliers at 1, an oncoming car gives 180 points and one going the
  // same way 150.
  const int points =
      Mathf::RoundToInt(oncoming * speed * scoreMultiplier * static_cast<float>(scoreBonusMultiplier));
  // The sign tells the sides apart: a negative angle writes to the right-hand text, zero and above
  // to the left-hand one.
  const float side = Vector3::SignedAngle(other.transform()->Position() - transform()->Position(), forward, Vector3::Up());
  SetText(side < 0.0f ? txtRScore : txtLScore, "+" + std::to_string(points));
  if (nearMiss) nearMiss->Play();
  score += points;
  ++_overtakeCount;
  // Raised after the points are worked out, so this pass is paid at the old rate. A pass at 150
  // adds 0.015 for the next ones, and the event below carries the new value.
  scoreMultiplier += speed * 0.0001f;
  quests::EventBus& bus = quests::QuestsContext::EventBus();
  bus.Invoke(quests::SpeedMultiplierEvent(scoreMultiplier));
  bus.Invoke(quests::OvertakingEvent());
}

void Car::OnCollisionEnter(const engine::Collision& collision) {
  // One crash is handled at a time; ResetDriveState clears the flag.
  if (crash) return;
  if (hit && !hit->IsPlaying()) content::AudioControllerBase::PlayOnSource(hit.Get());
  // Another player's car crashes it only in rooms with friendly fire.
  const bool otherPlayer = collision.collider && collision.collider->Name() == "MPcolExt";
  // These contacts cannot crash the car: no-crash rides, things without a rigid body, and other
  // players where friendly fire is off. The camera just gets a nudge of 0.02 forwards.
  if (_noCrashGame || !collision.rigidbody || (otherPlayer && !_friendlyFire)) {
    if (cam) cam->SetPosition(cam->Position() + cam->Forward() * 0.02f);
  } else if (collision.impulse.Magnitude() / engine::Time::FixedDeltaTime() > 100.0f &&
             collision.relativeVelocity.Magnitude() * speedMultiplier > 50.0f && !_god) {
    // A crash needs both a hard push and a fast approach. Impulse over step time is the mean
    // force, so with a step of 0.02 an impulse above 2 passes the limit of 100. The stored
    // velocity is held within 20 to 400, so a slow crash still gets 20.
    crashVelocity = Mathf::Clamp(speed / speedMultiplier, 20.0f, 400.0f);
    crashHeight = cam ? cam->Position().y - transform()->Position().y : 0.0f;
    if (crashSound) content::AudioControllerBase::PlayOnSource(crashSound.Get());
    StartRoutine(GameOver(1.5f));
  } else {
    StartRoutine(CarHitSound());
  }
  // Whether or not the car crashed, the contact ends a drift; -1 is the idle mode that
  // ResetDriveState sets as well.
  noDriftTimer = 10.0f;
  driftMode = -1;
  if (driftSound) content::AudioControllerBase::StopOnSource(driftSound.Get());
}

engine::Routine Car::CarHitSound() {
  struct Blast {
    float play, pause;
  };
  // Three blasts with growing lengths, 1.35 seconds in all with the pauses. The waits use real
  // time, so a pause of the game does not stretch them.
  for (Blast blast : {Blast{0.1f, 0.05f}, Blast{0.15f, 0.15f}, Blast{0.9f, 0.0f}}) {
    if (!trafficHorn) co_return;
    content::AudioControllerBase::PlayOnSource(trafficHorn.Get());
    co_await engine::WaitForSecondsRealtime(blast.play);
    // The horn can be gone by the time the wait ends, so it is tested again after each one.
    if (!trafficHorn) co_return;
    content::AudioControllerBase::StopOnSource(trafficHorn.Get());
    if (blast.pause > 0.0f) co_await engine::WaitForSecondsRealtime(blast.pause);
  }
}

engine::Routine Car::GameOver(float timeSec) {
  // Set before the waits: it stops CameraControl, overtaking points and further collisions while
  // the routine runs.
  crash = true;
  // Keeps the road position of the crash apart from closestDistance, which Restart writes anew.
  _cameraClosestDistance = closestDistance;
  if (rig) rig->SetVelocity(Vector3::Zero());
  OnCrashed.Invoke(this);
  // Without a session no crash event is sent; a missing car or map config only leaves its text
  // empty.
  if (economy::UserGameDataContainer* choices = RideChoices()) {
    quests::QuestsContext::EventBus().Invoke(quests::PlayerCrushEvent(
        choices->CarConfig() ? choices->CarConfig()->m_id : std::string(),
        choices->MapConfig() ? choices->MapConfig()->m_sceneName : std::string(), choices->TrafficMode() == 1));
  }
  if (_networkManager && _networkManager->isMultiplayer) {
    // In a room the ride goes on: back on the road a second later.
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Asked again because the room may have closed during the second of waiting. The ride then
    // ends like a solo one, and with timeSec 1.5 the restart panel opens 2.5 seconds after the
    // crash.
    if (_networkManager && _networkManager->isMultiplayer) {
      MPRestart();
      co_return;
    }
  }
  co_await engine::WaitForSecondsRealtime(timeSec);
  OpenRestartPanel();
}

void Car::OpenRestartPanel() {
  SetActive(MainPanel, false);
  SetActive(SteeringTypePanel, false);
  SetActive(PausePanel, false);
  SetActive(RestartPanel, true);
}

// ---- Driving resumes: countdown and panels ----

engine::Routine Car::PlayGame() {
  // Has to be read before the panels are hidden, as hiding the pause panel would make it false.
  const bool resumed = PausePanel && PausePanel->ActiveSelf();
  SetActive(MainPanel, false);
  SetActive(SteeringTypePanel, false);
  SetActive(PausePanel, false);
  SetActive(RestartPanel, false);
  OnPlay.Invoke(this);

  // In a room only the first start counts down. Later calls drive on directly, and one that closes
  // the pause panel does not get the reset mode of a respawn.
  if (_isMultiplayerGame && !firstStart) {
    // A respawn in a room drives on at once, as a ghost for a while.
    if (!resumed) {
      StartRoutine(IEResetMode());
      SetText(txtStartCounter, "");
    }
  } else {
    co_await StartCounter();
    // Cleared only after the count, so the room's first start takes this branch and the following
    // ones the other.
    firstStart = false;
  }

  SetActive(MainPanel, true);
  // Read from the store again, so a type chosen since then is the one applied.
  steeringType = StoredSteeringType();
  // -2 applies the current type without starting this routine again; passing a type of 0 or more
  // would start PlayGame from within PlayGame.
  ChangeSteering(-2);
  framework::PauseManager::SetPause(false);
  // ChangeSteering has just set this to true, so it has to be undone after that call.
  if (musicManager) musicManager->IgnoreListenerPause(false);
}

engine::Routine Car::StartCounter() {
  countingDown = true;
  // Three steps of half a second make 1.5 seconds. The wait is in real time, so the count also
  // runs while the game is paused.
  for (const char* step : {"3", "2", "1"}) {
    SetText(txtStartCounter, step);
    PlayCountdownVoice(step);
    co_await engine::WaitForSecondsRealtime(0.5f);
  }
  // The empty text also opens the restart button again, since Update tests it.
  SetText(txtStartCounter, "");
  PlayCountdownVoice("Go");
  countingDown = false;
}

void Car::PlayCountdownVoice(const char* step) {
  // The step completes the clip's name, such as "Countdown 3" or "Countdown Go", so the steps in
  // StartCounter and the clip names have to agree.
  content::AudioControllerBase::Play(std::string("Countdown ") + step).Group(content::AudioGroupSettings::VOICE).Start();
}

// Leaving the pause in a solo ride goes through the countdown again.
void Car::OpenMainPanel() { StartRoutine(PlayGame()); }

void Car::OpenPausePanel() {
  if (musicManager) musicManager->IgnoreListenerPause(true);  // the music plays on in the pause
  // After a crash the pause panel stays shut; GameOver opens the restart panel by itself.
  if (crash) return;
  // A room ride keeps running behind the panel.
  if (!_isMultiplayerGame) framework::PauseManager::SetPause(true);
  SetActive(MainPanel, false);
  SetActive(SteeringTypePanel, false);
  SetActive(RestartPanel, false);
  SetActive(PausePanel, true);
}

void Car::GoHome() {
  // Set before the switch, so it is in place when the menu scene loads.
  devtools::Buffer::SetGarageImmediateInMenu(true);
  content::SceneLoader::SwitchToScene(garage::MenuSceneBuilder::kSceneName, true);
}

void Car::ShowOnly(const Ref<GameObject>& panel) {
  // Shows the given panel and hides the other three, so two ways of steering are not on screen
  // together.
  for (auto* p : {&gyroSteeringPanel, &touchSteeringPanel, &sliderSteeringPanel, &wheelSteeringPanel}) {
    SetActive(*p, *p == panel);
  }
}

// Takes 0 to 3 to choose a type, store it and drive on, -2 to apply the current type without
// starting, and -1 to open the choice panel, which pauses a solo ride.
void Car::ChangeSteering(int t) {
  if (musicManager) musicManager->IgnoreListenerPause(true);
  if (t >= 0) StartRoutine(PlayGame());
  // Replaced only after the start test above, so applying the current type does not start driving.
  // A current type of -1 goes on to open the choice panel.
  if (t == -2) t = steeringType;
  // The order gives the stored numbers their meaning: 0 gyro, 1 touch, 2 slider, 3 wheel. Changing
  // it would change what saved settings select.
  const Ref<GameObject>* panels[] = {&gyroSteeringPanel, &touchSteeringPanel, &sliderSteeringPanel, &wheelSteeringPanel};
  if (t >= 0 && t <= 3) {
    ShowOnly(*panels[t]);
    steeringType = t;
    PlayerPrefs::SetInt(kSteeringTypeKey, t);
  } else if (t == -1 && !crash) {
    if (!_isMultiplayerGame) framework::PauseManager::SetPause(true);
    SetActive(MainPanel, false);
    SetActive(PausePanel, false);
    SetActive(RestartPanel, false);
    SetActive(SteeringTypePanel, true);
  }
}

void Car::ChangeSpeedUnits() {
  speedUnits = (speedUnits + 1) % 2;
  PlayerPrefs::SetInt("speedUnits", speedUnits);
  SetText(txtSpeedUnits, SpeedUnitsText(speedUnits));
  // Rewrites the number together with its unit, so the display does not show a km/h figure as MPH.
  ShowSpeed();
}

void Car::ShowSpeed() {
  // speed is kept in km/h and divided only for display: 100 shows as 62.
  float shown = speedUnits == 1 ? speed / 1.609344f : speed;
  std::string value = std::to_string(Mathf::RoundToInt(shown));
  SetText(txtSpeed, value);
  SetText(txtSpeedo, value);
}

void Car::ChangeTiltSens() {
  // Repeats the formula in Awake, so a changed setting takes effect during the ride.
  tiltSens = static_cast<float>(PlayerPrefs::GetInt("gyroSensetivity", 0)) * 0.015f + 0.2f;
}

void Car::GameVolume(float v) {
  // The sound slider leaves the music alone.
  if (musicManager) musicManager->IgnoreListenerVolume();
  PlayerPrefs::SetFloat("gameVolume", v);
  engine::AudioListener::SetVolume(v);
}

void Car::MusicVolume(float v) {
  if (musicManager) musicManager->MusicVolume(v);
}

// ---- The view ----

void Car::ChangeCamera(bool change, bool setup) {
  // The first setup of a view other than 0 takes the long way through SetupCam, which waits, calls
  // back here with setup true and then starts the driving itself.
  if (!change && !setup && camType != 0) {
    StartRoutine(SetupCam());
    return;
  }
  notFirstCamSetup = true;
  if (change) {
    // Steps through 0, 1, 2 and back to 0, the range Awake accepts from the store.
    camType = (camType + 1) % 3;
    PlayerPrefs::SetInt("camType", camType);
  }
  ApplyView();
  shake = shakeRand = Vector3::Zero();
}

engine::Routine Car::SetupCam() {
  ApplyView();
  // Starts the engine sound at the first entry of gearboxL, as ResetDriveState does for rpm.
  if (extEngineSound && !gearboxL.empty()) extEngineSound->SetCurrentRpm(gearboxL.front());
  // Lets the frame end and a physics step pass before the view is set a second time, now with the
  // car settled in its new place.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForFixedUpdate{};
  notFirstCamSetup = true;
  ChangeCamera(false, true);
  // ResumeAfterPlacement leaves this start to the routine, so driving does not begin before the
  // view is ready.
  StartRoutine(PlayGame());
}

void Car::ApplyView() {
  // ResetDriveState switches both engine sounds off and hides both bodies; the outer ones come
  // back here.
  if (intEngineSound) intEngineSound->SetEnabled(false);
  if (extEngineSound) extEngineSound->SetEnabled(true);
  SetActive(interior, false);
  SetActive(exterior, true);
  // View 2 sits higher and a little closer: 0.9 up and 2.75 back, against 0.5 up and 3 back.
  camOffset = camType == 2 ? Vector3(0.0f, 0.9f, -2.75f) : Vector3(0.0f, 0.5f, -3.0f);
  if (!cam) return;
  // Detached from any parent, so that CameraControl alone decides how it follows the car.
  cam->SetParent(nullptr, true);
  Vector3 anchor = extCam ? extCam->LocalPosition() : Vector3::Zero();
  // Jumps straight to the place CameraControl would ease towards, so a new view does not begin
  // with a long glide.
  cam->SetPosition(transform()->Position() + transform()->Rotation() * (anchor + camOffset));
  cam->LookAt(transform()->Position() + Vector3::Up() * 2.0f);
}

void Car::CameraControl() {
  // After a crash the camera is left alone for whatever else moves it.
  if (!cam || crash) return;
  const float t = engine::Time::FixedDeltaTime();
  Vector3 target = (extCam ? extCam->Position() : transform()->Position()) + transform()->Rotation() * camOffset;
  // With a step of 0.02 the camera covers 0.6 of the gap each time, and the clamp stops a long
  // step from going past the target. The turn below covers only 0.06, so the aim lags behind the
  // place.
  cam->SetPosition(Vector3::Lerp(cam->Position(), target, Mathf::Clamp01(30.0f * t)));
  Quaternion look = Quaternion::LookRotation(transform()->Position() + Vector3::Up() * 2.0f - cam->Position());
  cam->SetRotation(Quaternion::Slerp(cam->Rotation(), look, 3.0f * t));
}

// ---- Ride start ----

RuntimeCarStats Car::RideStats() const {
  // A maximum speed of 0 marks stats that were never filled in, so they are not used for the ride.
  if (economy::UserGameDataContainer* choices = RideChoices(); choices && choices->CarStats().maxSpeed > 0.0f) {
    return choices->CarStats();
  }
  engine::Debug::LogWarning(engine::Str("Car '", Name(), "': the session holds no tuned stats; the car's own stand in"));
  RuntimeCarStats stats;
  // Without a config the stats keep the defaults of their type.
  if (m_config) {
    stats.enginePower = m_config->basePower();
    stats.brakeForce = m_config->baseBrakeForce();
    stats.turnSpeed = m_config->baseTurnSpeed();
    stats.maxSpeed = m_config->baseMaxSpeed();
    stats.clearence = m_config->baseClearence();
  }
  return stats;
}

void Car::ApplyTuning() {
  if (!m_config) return;
  // Filled from the player's saved tuning, or from the config's default record when there is no
  // loader, so the paint is set either way.
  CarTuningSaveData tuning;
  if (garage::CarTuningLoader* loader = garage::CarTuningLoader::Instance()) {
    loader->LoadTuning(*m_config, tuning);
  } else {
    tuning = garage::CarTuningLoader::DefaultRecord(*m_config);
  }
  if (carPaint) {
    carPaint->SetMainColor(tuning.paintColor());
    carPaint->SetColor("_FreshnelColor", tuning.attenuationColor());
  }
  if (interiorColor) interiorColor->SetMainColor(tuning.interiourColor());
  if (wheelPaint) wheelPaint->SetMainColor(tuning.wheelPaintColor());
}

// lookFrom is a point behind the car: the heading runs from it to position.
void Car::PlaceAt(const Vector3& position, const Vector3& lookFrom) {
  transform()->SetPosition(position);
  Vector3 heading = position - lookFrom;
  // Two equal points give no heading, and the car then keeps its rotation.
  if (heading.SqrMagnitude() > 1e-10f) transform()->SetRotation(Quaternion::LookRotation(heading));
  if (rig) {
    // The rigid body gets the same pose at once, so physics goes on from the new place and not
    // from the old one.
    rig->SetPosition(transform()->Position());
    rig->SetRotation(transform()->Rotation());
  }
  // Renewed after the jump, so the remembered axle position does not stay at the old place.
  if (rAxle) rAxlePos = rAxle->Position();
  if (SW) {
    Vector3 e = SW->LocalEulerAngles();
    // Straightens the steering wheel about its own axis and keeps its tilt.
    SW->SetLocalEulerAngles(Vector3(e.x, e.y, 0.0f));
  }
  if (extBody) extBody->transform()->SetLocalRotation(Quaternion::Identity());
}

void Car::ResumeAfterPlacement() {
  // With -1 the player is asked first, and the choice then starts the driving through
  // ChangeSteering.
  if (steeringType == -1) {
    ChangeSteering(-1);
    SetText(txtStartCounter, "");
  } else {
    framework::PauseManager::SetPause(false);
    // When the first view still has to be set up, SetupCam, started by ChangeCamera below, starts
    // PlayGame. Starting it here as well would run two countdowns.
    if (notFirstCamSetup || camType == 0) StartRoutine(PlayGame());
  }
  ChangeCamera(false, notFirstCamSetup);
}

// Places the car, clears the last ride, restarts music and traffic, then lets the driving begin. A
// startDist of 0 or more is a place given by the room's master; forceRoadIndexToJump picks a road
// point, with -1 for a random one.
void Car::Restart(float startDist, bool isFlipped, bool isFirstStart, int forceRoadIndexToJump) {
  if (isFirstStart) firstStart = true;

  // The master's placement brings its own direction.
  if (traffic && !(_isMultiplayerGame && startDist >= 0.0f) && engine::Random::Value() > 0.7f) {
    // Reached in about three restarts out of ten.
    traffic->FlipDirection();
  }
  VertexPath* path = RoadPath();
  // Without a road the call ends before anything is placed or reset, and the ride does not begin.
  if (!path) {
    engine::Debug::LogError("Car: no road path to start the ride on");
    return;
  }

  const int n = path->NumPoints();
  int index;
  if (forceRoadIndexToJump == -1) {
    const std::string scene = engine::SceneManager::GetActiveScene().Name();
    const bool flipped = traffic && traffic->isFlipped();
    if (scene == "1" || scene == "3") {
      // Keeps to two thirds of the road, depending on the direction. With 90 points a flipped ride
      // draws from 30 to 90 and the other from 1 to 60.
      index = flipped ? engine::Random::Range(n / 3, n) : engine::Random::Range(1, 2 * (n / 3));
    } else {
      // Begins at 1 because the one-way placement below looks back to the point before.
      index = engine::Random::Range(1, n);
    }
  } else if (forceRoadIndexToJump < 0) {
    index = 0;
  } else {
    // An index past the end becomes the last point: 500 on a road of 90 points gives 89.
    index = std::min(forceRoadIndexToJump, n - 1);
  }

  if (_isMultiplayerGame) {
    index = PlaceInRoom(*path, index, startDist, isFlipped);
  } else if (traffic && traffic->TwoWayMode()) {
    const float lane = traffic->lines[2];
    // Turns the point index into a distance along the road, which the lane lookups need. For a
    // distance of 100 the car stands at 100 and faces away from the lane's point at 95.
    const float d = path->GetClosestDistance(path->GetPositionAtIndex(index), index, false).x;
    PlaceAt(path->GetLinePositionAtDistance(d, lane), path->GetLinePositionAtDistance(d - 5.0f, lane));
  } else {
    PlaceAt(path->GetPositionAtIndex(index), path->GetPositionAtIndex(index - 1));
  }
  if (!_isMultiplayerGame) {
    closestDistance.y = static_cast<float>(index);
    // Measured from where the car really stands, which in a two-way ride is beside the road's own
    // line.
    closestDistance = path->GetClosestDistance(transform()->Position(), index, false);
  }

  // After the placement and before the view: the reset hides both bodies and disables the engine
  // sounds, and the ChangeCamera call at the end brings the outer ones back.
  ResetRide();
  if (musicManager) musicManager->Restart(musicType);
  // Written before the traffic restarts, so its list already holds the point ahead of the new
  // place.
  WriteTrackedPoint();
  if (traffic) traffic->Restart();

  ResumeAfterPlacement();
  quests::QuestsContext::EventBus().Invoke(quests::PlayerStartRaceEvent());
  ++RestartCounter;
}

void Car::ResetRide() {
  // The drive state has its own method; calling that alone leaves the score, the trip time and the
  // ride's best values as they are.
  ResetDriveState();
  _lastDriftDuration = _maxDriftDuration = 0.0f;
  maxDriftScore = 0;
  maxSpeed = 0;
  score = 0;
  _timeOfTrip = _raceDuration = _passedDistanceOdometer = 0.0f;
  _overtakeCount = 0;
}

void Car::ResetDriveState() {
  rpmrot = 0.0f;
  for (auto& needle : {RP, SP}) {
    if (!needle) continue;
    // Only the turn about z is cleared, so each needle keeps the tilt of its dial.
    Vector3 e = needle->LocalEulerAngles();
    needle->SetLocalEulerAngles(Vector3(e.x, e.y, 0.0f));
  }
  if (body) body->SetLocalRotation(Quaternion::Identity());
  if (FL) FL->SetLocalRotation(Quaternion::Identity());
  // The front right wheel rests half a turn round about z, unlike the left one; the identity
  // rotation would turn it over.
  if (FR) FR->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 180.0f));
  currentTurning = driftBodyRot = 0.0f;
  driftScore = 0;
  noDriftTimer = lerpValueA = lerpValueB = 0.0f;
  driftMode = -1;
  for (auto& smoke : {smokeRR, smokeRL}) {
    if (smoke) smoke->Stop();
  }
  if (driftSound) {
    content::AudioControllerBase::StopOnSource(driftSound.Get());
    // Silent as well as stopped, so the next drift does not begin at the old loudness.
    driftSound->SetVolume(0.0f);
  }
  // These inputs are shared by all cars, so a button held at the end of one ride would otherwise
  // act in the next.
  horn = blink = handbrake = false;
  mobileGas = mobileBrake = mobileLeft = mobileRight = 0.0f;
  // Lets the camera follow, contacts count and the score display run again.
  crash = false;
  shake = shakeRand = Vector3::Zero();
  SetText(txtSpeedUnits, SpeedUnitsText(speedUnits));
  if (rig) rig->SetVelocity(Vector3::Zero());
  gear = 0;
  speed = 0.0f;
  turning = 0.0f;
  scoreMultiplier = 1.0f;
  // A car without gear data starts at 0 rather than reading an empty list.
  rpm = gearboxL.empty() ? 0.0f : gearboxL.front();
  scoreBonusMultiplier = 1;
  // Undoes a change of power made during the ride.
  power = savePower;
  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (!sound) continue;
    sound->SetCurrentRpm(rpm);
    sound->SetMasterVolume(soundVolume);
    sound->SetCrackling(false);
    sound->ClearSounds();
    // Left off until ApplyView enables the outer one.
    sound->SetEnabled(false);
  }
  // Cuts off a sound still playing, such as a horn blast from CarHitSound.
  for (auto& source : {playerHorn, trafficHorn, crashSound, hit, nearMiss}) {
    if (source) content::AudioControllerBase::StopOnSource(source.Get());
  }
  // Both bodies stay hidden until ApplyView shows the outer one.
  SetActive(interior, false);
  SetActive(exterior, false);
}

}  // namespace driving
