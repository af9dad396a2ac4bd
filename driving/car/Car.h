#pragma once
// Car: the player's car in a map scene, and at the same time the ride session. It
// reads the player's input, drives the car along the map's looping road path (an
// arcade model bound to the road: the body always moves exactly along its steered
// heading, its speed rises towards a target set by the gas pedal and its height is
// pinned to the road), runs the gearbox, the lights and the engine sound, and
// places the car at the start of a ride with the 3-2-1 countdown.
//
// There is one player car per map scene; the traffic creates it from the template
// "PlayerCars/" + car id. When it wakes it looks up its own parts in its own
// hierarchy (traffic cars carry parts of the same names) and the ride's HUD and
// services in the scene.
//
// Frame order, each frame: CarControl (input and steering), CarRotation (wheels,
// body and needles), GearBox, Lights, the score text and trip time, the restart
// key, the tracked point of the traffic and the road height, then the ride
// duration. Each physics step: CarMove, then CameraControl. A traffic car left
// behind at speed scores an overtake; a hard contact crashes the car.
//
// Speeds are display speeds in km/h (the rigid body's speed × speedMultiplier);
// angles about the world up axis are degrees, positive to the right.

#include <memory>
#include <string>
#include <vector>

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarTuningSaveData.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class Image;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Rigidbody;
class Slider;
class Text;
class Transform;
struct Collision;
}  // namespace engine

namespace multiplayer {
class MPShare;
class NetworkManager;
}  // namespace multiplayer
namespace platform::rooms {
enum class DisconnectCause : int;
}
namespace content {
class MusicManager;
}

namespace driving {

class EngineSound;
class Flare;
class Traffic;
class VertexPath;

class Car : public engine::Behaviour {
 public:
  // ---- Shared by all instances ----
  // The current player car: set when a car wakes, cleared when it is destroyed.
  static engine::Ref<Car> player;
  // On-screen controls (written by the in-race controls).
  static float mobileGas, mobileBrake, mobileLeft, mobileRight;
  static float mobileSliderSteeringInput, mobileWheelSteeringInput;
  static float mobileCamRotateHorizontal, mobileCamRotateVertical;
  static bool horn, blink, handbrake;
  // Rides (re)started since the game was launched.
  static int RestartCounter;

  // ---- Car constants (set by the car's template) ----
  std::shared_ptr<CarConfig> m_config;
  float speedMultiplier = 3.6f;       // rigid-body speed to display speed
  float turningAngle = 12.0f;         // steering angle at standstill, degrees
  engine::Vector2 maxTurningAtSpeed{3.0f, 250.0f};  // x: angle at speed y
  engine::Vector2 rotation;           // x: body pitch under gas and brake; y: roll in turns
  float wheelSize = 2.0f;             // wheel circumference, world units
  std::vector<float> gearboxL, gearboxH;      // per gear: rpm at the bottom and top
  std::vector<float> shiftSpeedL, shiftSpeedH;  // per gear: lowest and highest speed
  float shiftDelay = 0.5f;            // seconds a gear change lasts
  float rpmAngle = 0.0f;              // tachometer degrees per 1000 rpm; 0: no needle
  std::vector<engine::Vector2> speedometrAngles;  // (speed, angle) breakpoints; empty: no needle
  bool electric = false;
  std::shared_ptr<engine::Material> carPaint, interiorColor, wheelPaint;
  engine::Ref<engine::MeshRenderer> _bodyMeshRenderer;

  // Axis and button names.
  std::string KeyboardUp = "KeyboardUp";
  std::string KeyboardDown = "KeyboardDown";
  std::string InputGas = "inputGas";
  std::string InputBrake = "inputBrake";
  std::string Horizontal = "Horizontal";
  std::string buttonCamera = "Camera";
  std::string buttonPause = "Pause";
  std::string buttonHorn = "Horn";
  std::string buttonHandbrake = "handbrake";
  std::string buttonRestart = "Restart";
  std::string RightStickV = "RightStickV";
  std::string RightStickH = "RightStickH";

  // ---- Stats of the session's tuned car ----
  float power = 0.0f;       // engine power (raised by the max-power bonus)
  float savePower = 0.0f;   // power before bonuses
  float brakeforce = 0.0f;
  float turningSpeed = 0.0f;

  // ---- Parts of the car, found when it wakes ----
  engine::Ref<engine::Transform> FL, FR, RL, RR, rAxle, SW, SP, RP, body;
  engine::Ref<engine::Transform> cam, intCam, extCam;
  engine::Ref<engine::GameObject> extBody, interior, exterior;
  engine::Ref<engine::Collider> colExt, colInt;
  engine::Ref<engine::ParticleSystem> smokeRR, smokeRL;
  engine::Ref<engine::Light> headlights;
  engine::Ref<Flare> headL, headR, brakeL, brakeR;
  engine::Ref<engine::Rigidbody> rig;
  engine::Ref<EngineSound> extEngineSound, intEngineSound;
  engine::Ref<engine::AudioSource> hit, crashSound, trafficHorn, playerHorn, nearMiss, driftSound;
  engine::Ref<engine::Text> txtSpeedo;  // the dashboard's speed display

  // ---- Links ----
  engine::Ref<Traffic> traffic;
  engine::Ref<multiplayer::NetworkManager> _networkManager;
  engine::Ref<content::MusicManager> musicManager;  // the object tagged "MusicManager"; may be absent
  // The networked part on the same object: in a room it streams what the others' replicas show.
  engine::Ref<multiplayer::MPShare> mPShare;

  // ---- HUD, found in the scene when the car wakes ----
  engine::Ref<engine::GameObject> MainPanel, SteeringTypePanel, PausePanel, RestartPanel;
  engine::Ref<engine::GameObject> gyroSteeringPanel, touchSteeringPanel, sliderSteeringPanel, wheelSteeringPanel;
  engine::Ref<engine::GameObject> SteeringWheel, SteeringSlider, AvailableCars;
  engine::Ref<engine::Text> txtSpeed, txtSpeedUnits, txtScore, txtLScore, txtRScore, txtStartCounter;
  engine::Ref<engine::Text> txtRestartScore, txtRestartHighScore, txtRestartSpeed, txtRestartHighSpeed;
  engine::Ref<engine::Text> txtRestartDrift, txtRestartHighDrift;
  engine::Ref<engine::GameObject> tahometer;
  engine::Ref<engine::RectTransform> tahometerRect;
  engine::Ref<engine::Image> tahometerImage;
  engine::Ref<engine::Image> handbrakeButtonImage;
  engine::Ref<engine::GameObject> txtCoinsBonus, maxPowerBonus, noTrafficBonus, x2Bonus, scoreMultiplierTxt;
  engine::Ref<engine::GameObject> txtDriftScore, rightScoreTransform, leftScoreTransform;
  engine::Ref<engine::GameObject> masterLeftGameText, allPlayersLeftGameText;
  engine::Ref<engine::GameObject> pausePanelRestartButton, restartPanelRestartButton;
  engine::Ref<engine::Slider> musicVolumeSlider, gameVolumeSlider;

  // ---- Drive state ----
  float speed = 0.0f;         // display speed, km/h
  int gear = 0;
  float rpm = 0.0f;
  float acceleration = 0.0f;  // velocity change per physics step at full gas
  float braking = 20.0f;
  float inputGas = 0.0f;      // 0..1
  float inputBrake = 0.0f;    // -1..0
  float inputTurning = 0.0f;  // -1..1, positive to the right
  float turning = 0.0f;       // steering angle of the moving direction, degrees
  float currentTurning = 0.0f, currentAgleClamp = 0.0f, currentMaxAngle = 0.0f;
  engine::Vector3 forceDir;   // the driving direction
  bool shifting = false;      // a gear change is under way
  bool neutral = false;       // revving in place
  // x: distance along the road path; y: the next path vertex (-1: search the whole path).
  engine::Vector2 closestDistance{0.0f, -1.0f};
  engine::Vector3 PathDirection;
  engine::Vector3 rAxlePos, FLpos, FRpos, RLpos, RRpos;  // one frame earlier
  float rotx = 0.0f, rotz = 0.0f;                        // body pitch and roll
  float rpmrot = 0.0f, speedAngle = 0.0f, currentSWrot = 0.0f;
  int maxSpeed = 0;           // highest display speed of the ride, rounded

  // ---- Drift state ----
  int driftMode = -1;         // -1 too slow, 0 ready, 1 armed, 2 drifting
  float driftBodyRot = 0.0f;
  float driftScoreFloat = 0.0f;
  int driftScore = 0;
  float noDriftTimer = 0.0f;
  float lerpValueA = 0.0f, lerpValueB = 0.0f;
  float _lastDriftDuration = 0.0f, _maxDriftDuration = 0.0f;

  // ---- Ride tallies ----
  int score = 0;
  float scoreMultiplier = 1.0f;
  int scoreBonusMultiplier = 1;
  int maxDriftScore = 0;
  int _overtakeCount = 0;
  float _timeOfTrip = 0.0f;               // seconds driven before the crash
  float _raceDuration = 0.0f;             // seconds since the ride started
  float _passedDistanceOdometer = 0.0f;   // in the shown unit

  // ---- Crash and camera state ----
  bool crash = false;
  float crashVelocity = 0.0f, crashHeight = 0.0f;
  engine::Vector2 _cameraClosestDistance{0.0f, -1.0f};
  int camType = 0;            // 0 inside, 1 near chase, 2 far chase
  engine::Vector3 camOffset{0.0f, 0.75f, -3.0f};
  float movez = 0.0f;
  engine::Vector3 shake, shakeRand, dumpVelocity;
  float gamepadCamInput = 0.0f, inputCamRotateH = 0.0f, inputCamRotateV = 0.0f;
  bool notFirstCamSetup = false;

  // ---- Session and settings ----
  float tiltSens = 0.2f;
  int steeringType = 1;       // 0 tilt, 1 buttons, 2 slider, 3 wheel; -1 asks at every restart
  int speedUnits = 0;         // 0 km/h, 1 mph
  int musicType = 0;
  float soundVolume = 1.0f;   // the engine sound's master volume at wake
  bool firstStart = true;     // the next play is the first of this scene
  bool isResetMode = false;
  bool _isMultiplayerGame = false, _friendlyFire = false, _noCrashGame = false;
  int _playerNumber = 0;

  // ---- Events ----
  engine::Event<Car*> OnCrashed;
  engine::Event<Car*> OnPlay;

  const std::shared_ptr<CarConfig>& config() const { return m_config; }
  engine::Vector2 ClosestDistance() const { return closestDistance; }
  bool God() const { return _god; }
  void SetGod(bool god) { _god = god; }
  // The last gear's top speed: the tuned top speed once the car has started.
  float TopSpeed() const;
  // True while the start countdown runs.
  bool IsCountingDown() const { return countingDown; }

  // ---- Operations ----
  // (Re)starts the ride: a negative startDist lets the car choose its place on the
  // road; forceRoadIndexToJump -1 chooses a random road vertex, another value jumps
  // to that vertex.
  void Restart(float startDist, bool isFlipped, bool isFirstStart, int forceRoadIndexToJump);
  void OpenMainPanel();
  void OpenPausePanel();
  // Leaves the ride for the menu through the loading screen; the menu then opens the
  // garage at once. The home buttons of the pause and results panels call it.
  void GoHome();
  // 0..3 applies a steering type and resumes; -1 asks the player; -2 re-applies the current one.
  void ChangeSteering(int t);
  void ChangeSpeedUnits();
  void ChangeTiltSens();
  void GameVolume(float v);
  // The music slider: the music manager's volume.
  void MusicVolume(float v);
  // Cycles the chosen view (stored under "camType") with change; applies it.
  void ChangeCamera(bool change, bool setup);

  // The head-light flash: a traffic car just ahead changes lanes.
  void Blink();

  // ---- In a room (CarMultiplayer.cpp) ----
  // The room ride ends: the master left, the master is alone, or the connection dropped.
  void OnGameOver();
  void NetworkManagerOnDisconnect(platform::rooms::DisconnectCause cause);
  void MPFinishGame();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  // A traffic car's overtake sensor left behind: the overtake test.
  void OnTriggerExit(engine::Collider& other) override;
  // A contact: a crash above the thresholds, a protest of the traffic car below them.
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // Drive model, each frame and each physics step.
  void CarControl();
  void CarRotation();
  void GearBox();
  void Lights();
  void CarMove();
  void CameraControl();
  engine::Routine ShiftGearUp(int nextgear);
  engine::Routine ShiftGearDown(int nextgear);
  void ApplyHorn(bool on);

  // Ride start.
  engine::Routine PlayGame();
  engine::Routine StartCounter();
  // The countdown's spoken line ("3", "2", "1", "Go") in the player's language.
  void PlayCountdownVoice(const char* step);
  // The session's tuned stats; without them (a car outside a ride set up by the
  // menu) the car's own base stats, with a warning.
  RuntimeCarStats RideStats() const;
  // Colours the paint, interior and rims as the car's tuning record has them.
  void ApplyTuning();
  // Puts the car and its body at a position, looking from lookFrom.
  void PlaceAt(const engine::Vector3& position, const engine::Vector3& lookFrom);
  void ResetRide();

  // The crash: the car stops, and after timeSec of real time the results open.
  engine::Routine GameOver(float timeSec);
  void OpenRestartPanel();
  // A traffic car's protest, in real time.
  engine::Routine CarHitSound();

  // The view: for now a plain chase view behind the car, whichever view is chosen;
  // the outside model and engine sound are on.
  engine::Routine SetupCam();
  void ApplyView();

  // Shows one of the four steering panels and hides the others.
  void ShowOnly(const engine::Ref<engine::GameObject>& panel);
  void ShowSpeed();
  void FindParts();
  void FindHud();
  // The road path of the traffic, or null.
  VertexPath* RoadPath() const;
  // The traffic runs around the point 200 ahead of the car.
  void WriteTrackedPoint();

  // ---- In a room (CarMultiplayer.cpp) ----
  // Start: the room's notices, the player number and the room's rules.
  void StartRoomRide();
  // The lane a player starts in: side by side across the road by player number.
  float RoomStartLane() const;
  // Restart's placement in a room: chosen here (sent on by the master) when startDist
  // is below 0, else at the master's startDist; answers the road vertex index.
  int PlaceInRoom(VertexPath& path, int index, float startDist, bool isFlipped);
  // Respawn a second after a crash: back on the road where the car was, ride kept.
  void MPRestart();
  // Ghost mode after a respawn: blinking, not hit, until clear of other cars.
  engine::Routine IEResetMode();
  // The values the replicas need, each frame.
  void MPShareUpdate();

  // Driving resumes after a placement: the steering-type panel or the play routine, then the view.
  void ResumeAfterPlacement();
  // What a restart and a respawn both reset: motion, drift, lights, sounds, view.
  void ResetDriveState();

  bool _god = false;
  bool countingDown = false;
  bool _roomRideEnded = false;
};

}  // namespace driving
