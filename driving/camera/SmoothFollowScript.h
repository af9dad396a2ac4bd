#pragma once
// SmoothFollowScript: a damped follow camera. While it has a target it moves its
// own object each frame towards a point behind the target (distance back, height
// up, xValue sideways, in the target's frame; in front of it when not followBehind),
// plus PosDelta, by the share frame time x damping, never below the target's
// height; and turns to look at the target (plus RotDelta) with the target's up,
// by the share frame time x rotationDamping (at once without smoothRotation).
// _clampYPos keeps the wanted point at least _clampYDownPos high; _freezeZrot
// drops the roll of the look.
//
// The map scene puts it on the main camera; the driver figure's binding gives it
// the thrown driver as its target after a crash and takes it away when driving
// resumes.

#include "driving/camera/CameraBehaviour.h"
#include "engine/math/Vector3.h"

namespace driving {

class SmoothFollowScript : public CameraBehaviour {
 public:
  float distance = 3.0f;
  float height = 3.0f;
  float xValue = 0.0f;
  float damping = 5.0f;
  bool smoothRotation = true;
  bool followBehind = true;
  float rotationDamping = 10.0f;
  bool _clampYPos = false;
  float _clampYDownPos = 0.0f;
  bool _freezeZrot = false;
  engine::Vector3 PosDelta;
  engine::Vector3 RotDelta;
  engine::Vector3 targetVector3;

  SmoothFollowScript* SetDistance(float value);
  SmoothFollowScript* SetHeight(float value);
  SmoothFollowScript* SetxValue(float value);
  SmoothFollowScript* SetRotDelta(float x, float y, float z);
  SmoothFollowScript* SetPosDelta(float x, float y, float z);
  SmoothFollowScript* FreezeZRot();
  SmoothFollowScript* SetClampYPos(float y);

  void Awake() override;
  void Update() override;
};

}  // namespace driving
