/*
 * Collects the frame to align against and leaves the placing itself to Alignment. The frame is
 * either the camera's view or the safe area, whose corners and centre are converted from screen to
 * world points. Placement runs once at start-up, in Awake or in Start, and again whenever
 * SetAlignment is called.
 */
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
  // The counterpart of the test in Awake: exactly one of the two places the object, so clearing
  // awakeApply delays placement until Start.
  if (!awakeApply) SetAlignment();
}

void SafeAreaAlignment::SetAlignment() {
  // Starts from the present position, so an axis without an alignment keeps its coordinate.
  transform()->SetPosition(CalculatePosition(transform()->Position(), GetScreen::FindCamera(), hAlign, vAlign, xOffset,
                                             yOffset, relativeSafeArea));
}

namespace {

// The safe-area placements have no centre-relative form: that axis stays as it is.
SafeAreaAlignment::hAlignment Plain(SafeAreaAlignment::hAlignment h) {
  return h == SafeAreaAlignment::hAlignment::centerRelative ? SafeAreaAlignment::hAlignment::none : h;
}
SafeAreaAlignment::vAlignment Plain(SafeAreaAlignment::vAlignment v) {
  return v == SafeAreaAlignment::vAlignment::centerRelative ? SafeAreaAlignment::vAlignment::none : v;
}

}  // namespace

engine::Vector3 SafeAreaAlignment::CalculatePosition(const engine::Vector3& current, const engine::Camera* camera,
                                                     hAlignment horizontal, vAlignment vertical, float xOffset,
                                                     float yOffset, bool relativeSafeArea) {
  // Without a camera there is no frame, and the object stays where it is.
  if (!camera) return current;
  if (!relativeSafeArea) {
    return Alignment::CalculatePosition(current, camera, Plain(horizontal), Plain(vertical), xOffset, yOffset);
  }
  // Measured in screen pixels: an area at (0, 100) of 1000 x 1800 has its far corner at (1000,
  // 1900) and its centre at (500, 1000).
  const engine::Rect area = engine::Screen::SafeArea();
  const engine::Vector3 min = camera->ScreenToWorldPoint(engine::Vector3(area.XMin(), area.YMin(), 0.0f));
  const engine::Vector3 max = camera->ScreenToWorldPoint(engine::Vector3(area.XMax(), area.YMax(), 0.0f));
  const engine::Vector3 centre = camera->ScreenToWorldPoint(engine::Vector3(area.Center().x, area.Center().y, 0.0f));
  return Alignment::PlaceInFrame(current, min, max, centre, Plain(horizontal), Plain(vertical), xOffset, yOffset);
}

engine::Vector3 SafeAreaAlignment::CalculateOffsetForPosition(const engine::Vector3& position,
                                                              const engine::Camera* camera, hAlignment horizontal,
                                                              vAlignment vertical) {
  // Centre-relative is replaced here too, so that offsets are worked out under the same alignments
  // that CalculatePosition uses.
  return Alignment::CalculateOffsetForPosition(position, camera, Plain(horizontal), Plain(vertical));
}

}  // namespace framework
