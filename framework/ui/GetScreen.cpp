/*
 * Answers questions about the view by looking the camera up again on each call, so a change of
 * camera or a move shows in the next answer. The edges are components of the two corner points,
 * while the sizes come straight from the camera's orthographic size and aspect.
 */
#include "framework/ui/GetScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace framework {

engine::Camera* GetScreen::FindCamera() {
  if (engine::Camera* main = engine::Camera::Main()) return main;
  const auto& cameras = engine::Camera::AllCameras();
  // Reached only when there is no main camera; the first match in list order wins.
  for (engine::Camera* camera : cameras) {
    if (camera->gameObject()->Name() == "Main Camera") return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

engine::Vector3 GetScreen::ScreenToWorldPoint(const engine::Vector3& point) {
  const engine::Camera* camera = FindCamera();
  return camera ? camera->ScreenToWorldPoint(point) : engine::Vector3();
}

engine::Vector2 GetScreen::WorldToScreenPoint(const engine::Vector3& point) {
  const engine::Camera* camera = FindCamera();
  if (!camera) return {};
  const engine::Vector3 screen = camera->WorldToScreenPoint(point);
  return {screen.x, screen.y};
}

engine::Vector3 GetScreen::MinWorld(const engine::Camera* camera) {
  if (!camera) return {};
  const engine::Vector3 p = camera->transform()->Position();
  const float s = camera->OrthographicSize();
  // The orthographic size is half the view's height. At position (2, 1) with size 5 and aspect 1.5
  // this corner is (-5.5, -4).
  return {p.x - s * camera->Aspect(), p.y - s, p.z};
}

engine::Vector3 GetScreen::MaxWorld(const engine::Camera* camera) {
  if (!camera) return {};
  const engine::Vector3 p = camera->transform()->Position();
  const float s = camera->OrthographicSize();
  return {p.x + s * camera->Aspect(), p.y + s, p.z};
}

float GetScreen::left() { return MinWorld(FindCamera()).x; }
float GetScreen::right() { return MaxWorld(FindCamera()).x; }
float GetScreen::bottom() { return MinWorld(FindCamera()).y; }
float GetScreen::top() { return MaxWorld(FindCamera()).y; }

float GetScreen::width() {
  const engine::Camera* camera = FindCamera();
  // Doubled because the size covers half the view: size 5 and aspect 1.5 give a width of 15.
  return camera ? 2.0f * camera->OrthographicSize() * camera->Aspect() : 0.0f;
}

float GetScreen::height() {
  const engine::Camera* camera = FindCamera();
  return camera ? 2.0f * camera->OrthographicSize() : 0.0f;
}

}  // namespace framework
