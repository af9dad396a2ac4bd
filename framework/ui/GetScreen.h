#pragma once
// GetScreen: the view of the game's camera in world units, for placing things
// against the screen edges. The edges assume an orthographic camera: its position,
// orthographic size s and aspect a give left = x - s a, right = x + s a,
// bottom = y - s, top = y + s. Without a camera every answer is zero.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace framework {

class GetScreen {
 public:
  // The main camera; else the first camera named "Main Camera"; else the first camera.
  static engine::Camera* FindCamera();
  static engine::Vector3 ScreenToWorldPoint(const engine::Vector3& point);
  static engine::Vector2 WorldToScreenPoint(const engine::Vector3& point);
  static float left();
  static float right();
  static float bottom();
  static float top();
  static float width();
  static float height();
  // The lower-left and upper-right corners of the camera's view, at its depth.
  static engine::Vector3 MinWorld(const engine::Camera* camera);
  static engine::Vector3 MaxWorld(const engine::Camera* camera);
};

}  // namespace framework
