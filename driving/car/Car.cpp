// Car: waking and starting, the frame order, the ride start with its countdown,
// the panels and the settings. The drive model is in CarDrive.cpp.

#include "driving/car/Car.h"

#include <string_view>

#include "content/localization/LocalizationManager.h"
#include "content/remote/RemotePicture.h"
#include "content/audio/AudioControllerBase.h"
#include "content/audio/MusicManager.h"
#include "driving/car/CarSceneUtils.h"
#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "driving/cars/CarResource.h"
#include "driving/cars/CarUtils.h"
#include "driving/driver/CarDriverController.h"
#include "driving/input/SteeringSliderInput.h"
#include "driving/input/SteeringWheelInput.h"
#include "driving/maps/MapConfig.h"
#include "driving/roads/Pathwright.h"
#include "driving/traffic/Traffic.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/catalogue/ResourceProvider.h"
#include "driving/ui/AvailableCar.h"
#include "driving/ui/UIAnimationManager.h"
#include "driving/ui/UIManager.h"
#include "driving/ui/UIWinPanel.h"
#include "economy/analytics/PlayerAnalytics.h"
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
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "framework/settings/StoredSetting.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/ui/animation/UIAnimationGroup.h"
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
using carscene::ComponentOf;
using carscene::RideChoices;
using carscene::SetActive;
using carscene::SetText;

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
int Car::RestartCounter = 0;

namespace {

constexpr const char* kSteeringTypeKey = "steeringType";

// -1 asks at every restart; 0 to 3 are the steering panels.
int StoredSteeringType() { return framework::StoredSetting::Int(kSteeringTypeKey, -1, 3, 1); }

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

std::string SpeedUnitsText(int units) {
  return units == 1 ? content::LocalizationManager::GetString("hud_speed_mph", "MPH")
                    : content::LocalizationManager::GetString("hud_speed_kmh", "KMH");
}

}  // namespace

// ---- Waking: the scene contract ----

void Car::FindParts() {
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
  if (!_carDriverController) _carDriverController = GetComponent<driving::CarDriverController>();
  if (!rig) engine::Debug::LogError(engine::Str("Car '", Name(), "' has no rigid body"));
}

void Car::FindHud() {
  auto named = [](std::string_view name) {
    GameObject* go = GameObject::Find(name, true);
    if (!go) engine::Debug::LogError(engine::Str("Car: the scene has no object named \"", name, "\""));
    return go;
  };
  auto text = [&](std::string_view name) { return ComponentOf<engine::Text>(named(name)); };

  if (GameObject* go = GameObject::FindWithTag("Traffic", true)) traffic = go->GetComponent<Traffic>();
  // The HUD's controls call this car.
  if (UIManager* ui = ComponentOf<UIManager>(GameObject::FindWithTag("UIManager", true))) ui->car = this;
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
  if (txtCoinsBonus) {
    txtCoinsBonusRect = txtCoinsBonus->GetComponent<engine::RectTransform>();
    txtCoinsBonusCanvasGroup = txtCoinsBonus->GetComponent<engine::CanvasGroup>();
    txtCoinsBonusText = txtCoinsBonus->GetComponent<engine::Text>();
  }
  maxPowerBonus = named("maxPowerBonus");
  noTrafficBonus = named("noTrafficBonus");
  x2Bonus = named("x2Bonus");
  txtSpeed = text("txtSpeed");
  txtSpeedUnits = text("txtSpeedUnits");
  txtScore = text("txtScore");
  txtDriftScore = named("txtDriftScore");
  if (txtDriftScore) {
    txtDriftScoreCanvasGroup = txtDriftScore->GetComponent<engine::CanvasGroup>();
    txtDriftScoreRect = txtDriftScore->GetComponent<engine::RectTransform>();
    txtDriftScoreText = txtDriftScore->GetComponent<engine::Text>();
  }
  scoreMultiplierTxt = named("scoreMultiplierTxt");
  if (scoreMultiplierTxt) {
    scoreMultiplierTxtText = scoreMultiplierTxt->GetComponent<engine::Text>();
    scoreMultiplierTxtRect = scoreMultiplierTxt->GetComponent<engine::RectTransform>();
  }
  txtGear = ComponentOf<engine::Text>(GameObject::Find("txtGear", true));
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
  _uIWinPanel = engine::Object::FindObjectOfType<UIWinPanel>(true);
  _availableCar = ComponentOf<AvailableCar>(AvailableCars.Get());

  if (engine::Camera* main = engine::Camera::Main()) cam = main->transform();
}

float Car::TopSpeed() const { return shiftSpeedH.empty() ? 0.0f : shiftSpeedH.back(); }

void Car::Awake() {
  HookSharedState();
  player = this;
  FindParts();
  FindHud();

  if (rAxle) rAxlePos = rAxle->Position();
  if (FL) FLpos = FL->Position();
  if (FR) FRpos = FR->Position();
  if (RL) RLpos = RL->Position();
  if (RR) RRpos = RR->Position();

  if (rig) {
    rig->SetCenterOfMass(Vector3::Zero());
    rig->SetAngularVelocity(Vector3::Zero());
    rig->SetInertiaTensorRotation(Quaternion::Identity());
  }

  closestDistance.y = -1.0f;
  _networkManager = framework::GameContext::NetworkManager();
  _isMultiplayerGame = _networkManager && _networkManager->isMultiplayer;
  mPShare = GetComponent<multiplayer::MPShare>();
  // A room ride has no restart: it goes on until the room's game ends.
  if (_isMultiplayerGame) {
    SetActive(pausePanelRestartButton, false);
    SetActive(restartPanelRestartButton, false);
  }
  tiltSens = static_cast<float>(PlayerPrefs::GetInt("gyroSensetivity", 0)) * 0.015f + 0.2f;
  camType = framework::StoredSetting::Int("camType", 0, 2, 0);
  speedUnits = framework::StoredSetting::Int("speedUnits", 0, 1, 0);
  musicType = PlayerPrefs::GetInt("musicType", 0);
  if (PlayerPrefs::HasKey(kSteeringTypeKey)) {
    steeringType = StoredSteeringType();
  } else {
    steeringType = 1;
    PlayerPrefs::SetInt(kSteeringTypeKey, 1);
  }

  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (sound) sound->SetTopSpeed(TopSpeed());
  }
  if (extEngineSound) soundVolume = extEngineSound->MasterVolume();

  if (!PlayerPrefs::HasKey("musicVolume")) PlayerPrefs::SetFloat("musicVolume", 1.0f);
  const float musicVolume = framework::StoredSetting::Float("musicVolume", 0.0f, 1.0f, 1.0f);
  if (musicVolumeSlider) musicVolumeSlider->SetValueWithoutNotify(musicVolume);
  if (musicVolume == 0.0f && musicManager) musicManager->MusicVolume(0.0f);
  if (!PlayerPrefs::HasKey("gameVolume")) PlayerPrefs::SetFloat("gameVolume", 1.0f);
  const float gameVolume = framework::StoredSetting::Float("gameVolume", 0.0f, 1.0f, 1.0f);
  if (gameVolumeSlider) gameVolumeSlider->SetValueWithoutNotify(gameVolume);
  GameVolume(gameVolume);

  if (m_config && m_config->FreeRollAllowed()) CarUtils::IncrementFreeRollUsage(m_config.get());
}

void Car::Start() {
  firstStart = true;
  framework::PauseManager::SetPause(false);

  RuntimeCarStats stats = RideStats();
  power = savePower = stats.enginePower;
  brakeforce = stats.brakeForce;
  turningSpeed = stats.turnSpeed;
  maxTurningAtSpeed.y = stats.maxSpeed * 0.99f;
  if (!shiftSpeedH.empty()) shiftSpeedH.back() = stats.maxSpeed;
  if (extBody) extBody->transform()->SetLocalPosition(Vector3(0.0f, stats.clearence, 0.0f));
  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (sound) sound->SetTopSpeed(TopSpeed());
  }

  ApplyTuning();

  StartRoomRide();

  Restart(-1.0f, false, true, -1);
}

void Car::OnDestroy() {
  if (player == this) player = nullptr;
}

// ---- Each frame ----

void Car::Update() {
  CarControl();
  CarRotation();
  GearBox();
  Lights();
  const float dt = engine::Time::DeltaTime();
  if (!crash) {
    SetText(txtScore, std::to_string(score));
    _timeOfTrip += dt;
  }
  if (engine::Input::GetButtonUp(buttonRestart) && (!txtStartCounter || txtStartCounter->text().empty()) &&
      !_isMultiplayerGame && (!crash || (RestartPanel && RestartPanel->ActiveSelf()))) {
    Restart(-1.0f, false, false, -1);
  }
  if (crash && RestartPanel && RestartPanel->ActiveSelf()) SlideResults();
  WriteTrackedPoint();
  if (VertexPath* path = RoadPath(); path && rig) {
    Vector3 p = rig->Position();
    p.y = path->GetPositionAtDistance(closestDistance.x, EndOfPathInstruction::Loop).y;
    rig->SetPosition(p);
  }
  if (_isMultiplayerGame) MPShareUpdate();
  AnimateBonuses();
  _raceDuration += dt;
}

void Car::FixedUpdate() {
  CarMove();
  CameraControl();
}

void Car::WriteTrackedPoint() {
  if (!traffic) return;
  auto& tracked = traffic->trafficDistPos;
  if (_playerNumber >= 0 && static_cast<std::size_t>(_playerNumber) < tracked.size()) {
    tracked[static_cast<std::size_t>(_playerNumber)] = closestDistance.x + 200.0f;
  }
}

VertexPath* Car::RoadPath() const {
  if (!traffic || !traffic->path) return nullptr;
  return &traffic->path->Path();
}

// ---- Driving resumes: countdown and panels ----

engine::Routine Car::PlayGame() {
  const bool resumed = PausePanel && PausePanel->ActiveSelf();
  SetActive(MainPanel, false);
  SetActive(SteeringTypePanel, false);
  SetActive(PausePanel, false);
  SetActive(RestartPanel, false);
  if (auto* wheel = ComponentOf<SteeringWheelInput>(SteeringWheel.Get())) wheel->Restart();
  if (auto* slider = ComponentOf<SteeringSliderInput>(SteeringSlider.Get())) slider->Restart();
  OnPlay.Invoke(this);

  if (_isMultiplayerGame && !firstStart) {
    // A respawn in a room drives on at once, as a ghost for a while.
    if (!resumed) {
      StartRoutine(IEResetMode());
      SetText(txtStartCounter, "");
    }
  } else {
    co_await StartCounter();
    firstStart = false;
  }

  SetActive(MainPanel, true);
  if (UIAnimationManager* animations = UIAnimationManager::Instance(); animations && animations->MainPanelAnim()) {
    animations->MainPanelAnim()->PlayForward();
  }
  steeringType = StoredSteeringType();
  ChangeSteering(-2);
  framework::PauseManager::SetPause(false);
  engine::AudioListener::SetPause(false);
  if (musicManager) musicManager->IgnoreListenerPause(false);
  ResetScoreAnimation();
}

engine::Routine Car::StartCounter() {
  countingDown = true;
  for (const char* step : {"3", "2", "1"}) {
    SetText(txtStartCounter, step);
    PlayCountdownVoice(step);
    co_await engine::WaitForSecondsRealtime(0.5f);
  }
  SetText(txtStartCounter, "");
  PlayCountdownVoice("Go");
  countingDown = false;
}

void Car::PlayCountdownVoice(const char* step) {
  content::AudioControllerBase::Play(std::string("Countdown ") + step).Group(content::AudioGroupSettings::VOICE).Start();
}

void Car::OpenMainPanel() { StartRoutine(PlayGame()); }

void Car::OpenPausePanel() {
  if (musicManager) musicManager->IgnoreListenerPause(true);  // the music plays on in the pause
  if (crash) return;
  ResetScoreAnimation();
  if (!_isMultiplayerGame) framework::PauseManager::SetPause(true);
  SetActive(MainPanel, false);
  SetActive(SteeringTypePanel, false);
  SetActive(RestartPanel, false);
  SetActive(PausePanel, true);
}

void Car::ShowOnly(const Ref<GameObject>& panel) {
  for (auto* p : {&gyroSteeringPanel, &touchSteeringPanel, &sliderSteeringPanel, &wheelSteeringPanel}) {
    SetActive(*p, *p == panel);
  }
}

void Car::ChangeSteering(int t) {
  if (musicManager) musicManager->IgnoreListenerPause(true);
  if (t >= 0) StartRoutine(PlayGame());
  if (t == -2) t = steeringType;
  const Ref<GameObject>* panels[] = {&gyroSteeringPanel, &touchSteeringPanel, &sliderSteeringPanel, &wheelSteeringPanel};
  if (t >= 0 && t <= 3) {
    ShowOnly(*panels[t]);
    steeringType = t;
    PlayerPrefs::SetInt(kSteeringTypeKey, t);
  } else if (t == -1 && !crash) {
    ResetScoreAnimation();
    if (!_isMultiplayerGame) framework::PauseManager::SetPause(true);
    SetActive(MainPanel, false);
    SetActive(PausePanel, false);
    SetActive(RestartPanel, false);
    SetActive(SteeringTypePanel, true);
    economy::AnalyticsManager::Log("LogScreen", "SteeringSelect_show");
  }
}

void Car::ChangeSpeedUnits() {
  speedUnits = (speedUnits + 1) % 2;
  PlayerPrefs::SetInt("speedUnits", speedUnits);
  SetText(txtSpeedUnits, SpeedUnitsText(speedUnits));
  ShowSpeed();
}

void Car::ShowSpeed() {
  float shown = speedUnits == 1 ? speed / 1.609344f : speed;
  std::string value = std::to_string(Mathf::RoundToInt(shown));
  SetText(txtSpeed, value);
  SetText(txtSpeedo, value);
}

void Car::ChangeTiltSens() {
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

// ---- Ride start ----

RuntimeCarStats Car::RideStats() const {
  if (economy::UserGameDataContainer* choices = RideChoices(); choices && choices->CarStats().maxSpeed > 0.0f) {
    return choices->CarStats();
  }
  engine::Debug::LogWarning(engine::Str("Car '", Name(), "': the session holds no tuned stats; the car's own stand in"));
  RuntimeCarStats stats;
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
  ApplySkin(tuning.skinId);
}

void Car::ApplySkin(const std::string& skinId) {
  if (!carPaint || !m_config) return;
  // A ride set up without the menu's systems may have no catalogue; its car keeps its paint.
  framework::GameContext* context = framework::GameContext::Instance();
  economy::ResourceProvider* catalogue = context ? context->resourceProvider.Get() : nullptr;
  if (!catalogue) return;
  const auto resource = catalogue->GetCarResource(m_config->stringId());
  if (!resource) {
    carPaint->SetMainTexture(nullptr);
    return;
  }
  CarSkin skin;
  if (!resource->customizationConfig().GetSkin(skinId, skin) || skin.skinReference().empty()) return;
  if (!m_skinTexture || m_skinTexture->Key() != skin.skinReference()) {
    m_skinTexture = std::make_shared<content::RemotePicture>(skin.skinReference());
  }
  std::weak_ptr<engine::Material> paint = carPaint;
  m_skinTexture->LoadAsync([paint](content::RemotePicture& picture) {
    const auto material = paint.lock();
    if (!material || !picture.Texture()) return;
    engine::Debug::Log("Loaded Texture: " + picture.Texture()->Name());
    material->SetMainTexture(picture.Texture());
  });
}

void Car::PlaceAt(const Vector3& position, const Vector3& lookFrom) {
  transform()->SetPosition(position);
  Vector3 heading = position - lookFrom;
  if (heading.SqrMagnitude() > 1e-10f) transform()->SetRotation(Quaternion::LookRotation(heading));
  if (rig) {
    rig->SetPosition(transform()->Position());
    rig->SetRotation(transform()->Rotation());
  }
  if (rAxle) rAxlePos = rAxle->Position();
  if (SW) {
    Vector3 e = SW->LocalEulerAngles();
    SW->SetLocalEulerAngles(Vector3(e.x, e.y, 0.0f));
  }
  if (extBody) extBody->transform()->SetLocalRotation(Quaternion::Identity());
}

void Car::ResumeAfterPlacement() {
  if (steeringType == -1) {
    ChangeSteering(-1);
    SetText(txtStartCounter, "");
  } else {
    framework::PauseManager::SetPause(false);
    engine::AudioListener::SetPause(false);
    if (notFirstCamSetup || camType == 0) StartRoutine(PlayGame());
  }
  ChangeCamera(false, notFirstCamSetup);
}

void Car::Restart(float startDist, bool isFlipped, bool isFirstStart, int forceRoadIndexToJump) {
  // The last ride's score becomes coins now, not at its crash.
  BankCoins();
  if (isFirstStart) {
    firstStart = true;
  } else {
    economy::PlayerAnalytics::IncreaseTotalRaceCount();
    economy::PlayerAnalytics::MiniGameStart(engine::SceneManager::GetActiveScene().Name(), _isMultiplayerGame,
                                            m_config ? m_config->m_id : std::string());
  }

  // The master's placement brings its own direction.
  if (traffic && !(_isMultiplayerGame && startDist >= 0.0f) && engine::Random::Value() > 0.7f) {
    traffic->FlipDirection();
  }
  VertexPath* path = RoadPath();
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
      index = flipped ? engine::Random::Range(n / 3, n) : engine::Random::Range(1, 2 * (n / 3));
    } else {
      index = engine::Random::Range(1, n);
    }
  } else if (forceRoadIndexToJump < 0) {
    index = 0;
  } else {
    index = std::min(forceRoadIndexToJump, n - 1);
  }

  if (_isMultiplayerGame) {
    index = PlaceInRoom(*path, index, startDist, isFlipped);
  } else if (traffic && traffic->TwoWayMode()) {
    const float lane = traffic->lines[2];
    const float d = path->GetClosestDistance(path->GetPositionAtIndex(index), index, false).x;
    PlaceAt(path->GetLinePositionAtDistance(d, lane), path->GetLinePositionAtDistance(d - 5.0f, lane));
  } else {
    PlaceAt(path->GetPositionAtIndex(index), path->GetPositionAtIndex(index - 1));
  }
  if (!_isMultiplayerGame) {
    closestDistance.y = static_cast<float>(index);
    closestDistance = path->GetClosestDistance(transform()->Position(), index, false);
  }

  ResetRide();
  if (musicManager) musicManager->Restart(musicType);
  WriteTrackedPoint();
  if (traffic) traffic->Restart();

  ResumeAfterPlacement();
  quests::QuestsContext::EventBus().Invoke(quests::PlayerStartRaceEvent());
  ++RestartCounter;
  economy::PlayerAnalytics::SendLogScreen(RestartCounter >= 5 ? std::string("Restart_5+")
                                                              : "Restart_" + std::to_string(RestartCounter));
}

void Car::ResetRide() {
  ResetDriveState();
  _lastDriftDuration = _maxDriftDuration = 0.0f;
  maxDriftScore = 0;
  maxSpeed = 0;
  score = 0;
  _timeOfTrip = _raceDuration = _passedDistanceOdometer = 0.0f;
  _overtakeCount = 0;
  _collectedBonusesTypes.clear();
  _coinsDoubled = false;
}

void Car::ResetDriveState() {
  rpmrot = 0.0f;
  for (auto& needle : {RP, SP}) {
    if (!needle) continue;
    Vector3 e = needle->LocalEulerAngles();
    needle->SetLocalEulerAngles(Vector3(e.x, e.y, 0.0f));
  }
  if (body) body->SetLocalRotation(Quaternion::Identity());
  if (FL) FL->SetLocalRotation(Quaternion::Identity());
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
    driftSound->SetVolume(0.0f);
  }
  horn = blink = handbrake = false;
  mobileGas = mobileBrake = mobileLeft = mobileRight = 0.0f;
  crash = false;
  shake = shakeRand = Vector3::Zero();
  SetText(txtSpeedUnits, SpeedUnitsText(speedUnits));
  if (rig) rig->SetVelocity(Vector3::Zero());
  gear = 0;
  speed = 0.0f;
  turning = 0.0f;
  scoreMultiplier = 1.0f;
  rpm = gearboxL.empty() ? 0.0f : gearboxL.front();
  scoreBonusMultiplier = 1;
  power = savePower;
  activeBonuses.clear();
  HideBonusIcons();
  for (auto& sound : {extEngineSound, intEngineSound}) {
    if (!sound) continue;
    sound->SetCurrentRpm(rpm);
    sound->SetMasterVolume(soundVolume);
    sound->SetCrackling(false);
    sound->ClearSounds();
    sound->SetEnabled(false);
  }
  for (auto& source : {playerHorn, trafficHorn, crashSound, hit, nearMiss}) {
    if (source) content::AudioControllerBase::StopOnSource(source.Get());
  }
  SetActive(interior, false);
  SetActive(exterior, false);
}

}  // namespace driving
