#include "framework/ui/SafeAreaAlignment.h"

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "framework/ui/GetScreen.h"

namespace framework {

void SafeAreaAlignment::Awake() {
  if (awakeApply) SetAlignment();
}

void SafeAreaAlignment::Start() {
  if (!awakeApply) SetAlignment();
}

void SafeAreaAlignment::SetAlignment() {
  transform()->SetPosition(CalculatePosition(transform()->Position(), GetScreen::FindCamera(), hAlign, vAlign, xOffset,
                                             yOffset, relativeSafeArea));
}

engine::Vector3 SafeAreaAlignment::CalculatePosition(const engine::Vector3& current, const engine::Camera* camera,
                                                     hAlignment horizontal, vAlignment vertical, float xOffset,
                                                     float yOffset, bool relativeSafeArea) {
  if (!camera) return current;
  engine::Vector3 min, max, centre;
  if (relativeSafeArea) {
    const engine::Rect area = engine::Screen::SafeArea();
    min = camera->ScreenToWorldPoint(engine::Vector3(area.XMin(), area.YMin(), 0.0f));
    max = camera->ScreenToWorldPoint(engine::Vector3(area.XMax(), area.YMax(), 0.0f));
    centre = camera->ScreenToWorldPoint(engine::Vector3(area.Center().x, area.Center().y, 0.0f));
  } else {
    min = GetScreen::MinWorld(camera);
    max = GetScreen::MaxWorld(camera);
    centre = camera->transform()->Position();
  }
  engine::Vector3 out = current;
  switch (horizontal) {
    case hAlignment::left: out.x = min.x + xOffset; break;
    case hAlignment::center: out.x = centre.x + xOffset; break;
    case hAlignment::right: out.x = max.x + xOffset; break;
    default: break;
  }
  switch (vertical) {
    case vAlignment::top: out.y = max.y + yOffset; break;
    case vAlignment::center: out.y = centre.y + yOffset; break;
    case vAlignment::bottom: out.y = min.y + yOffset; break;
    default: break;
  }
  return out;
}

engine::Vector3 SafeAreaAlignment::CalculateOffsetForPosition(const engine::Vector3& position,
                                                              const engine::Camera* camera, hAlignment horizontal,
                                                              vAlignment vertical) {
  if (!camera) return {};
  const engine::Vector3 p = camera->transform()->Position();
  const engine::Vector3 min = GetScreen::MinWorld(camera);
  const engine::Vector3 max = GetScreen::MaxWorld(camera);
  engine::Vector3 offset;
  switch (horizontal) {
    case hAlignment::left: offset.x = position.x - min.x; break;
    case hAlignment::center: offset.x = position.x - p.x; break;
    case hAlignment::right: offset.x = position.x - max.x; break;
    default: break;
  }
  switch (vertical) {
    case vAlignment::top: offset.y = position.y - max.y; break;
    case vAlignment::center: offset.y = position.y - p.y; break;
    case vAlignment::bottom: offset.y = position.y - min.y; break;
    default: break;
  }
  return offset;
}

}  // namespace framework
