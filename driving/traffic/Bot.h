#pragma once
// Bot: the driver of a traffic car. Traffic starts it in a lane at a distance
// along the road path and stops it again when it leaves the window around the
// player; in between the car drives itself: it follows its lane (a lateral offset
// from the centre line) with the path or against it, keeps its distance to what
// drives ahead, varies its cruising speed, changes lanes when asked, stops after
// a collision, and shows brake lights, indicators and hazard lights. While idle its
// colliders are off, so the parked cars never overlap one another in the physics.
//
// Speeds are display speeds (km/h): the body's velocity times speedMultiplier.
//
// The car's template carries, in its own hierarchy: a Rigidbody on the root, the
// body's BoxCollider (the first box collider of the hierarchy; the car's length
// runs along its z), the wheels "FL", "FR", "BL", "BR", the rear axle "rAxle",
// the rear lights "RLight" (right) and "LLight" (left) and the engine-sound
// source. Templates are built at the origin facing +z.

#include <array>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"

namespace multiplayer {
class MPShare;
}

namespace driving {

class Pathwright;
class Traffic;
class VertexPath;

class Bot : public engine::Behaviour {
 public:
  // x: distance along the road path; y: the path vertex the car drives to next.
  engine::Vector2 closestDistance{0.0f, -1.0f};
  float speed = 0.0f;        // current speed
  float needSpeed = 0.0f;    // target speed of this step
  float randSpeed = 0.0f;    // cruising speed
  float avSpeed = 0.0f;      // the lane's average speed
  float speedChange = 0.0f;  // acceleration of this step, per second
  float speedMultiplier = 3.6f;
  // Extent of the car behind and ahead of its origin, along its length.
  float backSize = 0.0f;
  float frontSize = 0.0f;
  bool active = false;
  bool crash = false;
  bool changingLine = false;
  bool _isReverse = false;  // drives against the path direction
  float line = 0.0f;        // the lane's lateral offset
  float newLine = 0.0f;     // the target lane's offset during a change
  // Way points of a lane change; all zero while none are computed.
  std::array<engine::Vector3, 6> newLineDirLerp{};
  int lerpCount = 0;
  engine::Vector3 direction;  // steering vector of the current physics step
  engine::Vector3 rAxlePos;   // rear axle's world position at the previous frame
  int detectorLayers = 0;     // "traffic" and "player"

  engine::Ref<engine::Transform> BL, BR, FL, FR, rAxle;
  engine::Ref<engine::Light> RLight, LLight;
  engine::Ref<engine::Rigidbody> r;
  engine::Ref<engine::BoxCollider> col;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<Traffic> traffic;
  engine::Ref<Pathwright> _path;
  // The networked part in a room: it streams the car to the other players.
  engine::Ref<multiplayer::MPShare> mPShare;
  // Every collider of the car: on while it drives, off while it is parked.
  std::vector<engine::Ref<engine::Collider>> colliders;

  // Places the car in its lane at startDist on path and starts driving, against
  // the path direction when isReverse.
  void StartBot(float startDist, float startLine, float newAvSpeed, Pathwright* path, bool isReverse);
  // Stops the car and parks it at the world origin.
  void StopBot();
  // Asks for a lane change; ignored while idle, crashed or already changing.
  void ChangeLine();
  // The lane to change to, or newLineIndex when no change is allowed.
  int ChangeLineTwoWayMode(int lineIndex, int newLineIndex);
  int ChangeLineOneWayMode(int lineIndex, int newLineIndex);
  // Draws a new cruising speed; restarts the 5 s speed timer when timer is set.
  void ChangeSpeed(bool timer);

  // The lane offsets, shared with the traffic.
  const std::array<float, 4>& lines() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  VertexPath& Path() const;
  void TargetSpeed();
  void Steer();
  void Lights();
  void SetLight(engine::Light* light, const engine::Color& color, float intensity);
  // True when a box cast from the collider sideways (sign +1 right, -1 left) finds room.
  bool SideIsClear(float sign) const;
  void SetCollidersEnabled(bool enabled);
  void RestartSpeedTimer();
  engine::Routine SpeedTimer();
  engine::Routine CrashTimer(float seconds);

  engine::RoutineHandle speedTimer_;
};

}  // namespace driving
