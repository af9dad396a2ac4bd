/*
 * Turns an alignment and an offset per axis into a world position within the camera's view, and a
 * position back into offsets. SetAlignment passes the object's position and the camera through
 * CalculatePosition to PlaceInFrame. CalculateOffsetForPosition is the inverse and mirrors its
 * cases, so a change to one switch needs the matching change in the other.
 */
#include "framework/ui/Alignment.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/ui/GetScreen.h"

namespace framework {
namespace {

// (value - centre) / half, 0 when the half view is empty.
float Fraction(float value, float centre, float edge) {
  // The absolute half extent matches the one in PlaceInFrame: value 3, centre 1 and edge 5 give 2
  // / 4 = 0.5, and placing 0.5 gives 1 + 4 * 0.5 = 3 again.
  const float half = std::fabs(edge - centre);
  return half == 0.0f ? 0.0f : (value - centre) / half;
}

}  // namespace

void Alignment::Awake() {
  if (awakeApply) SetAlignment();
}

void Alignment::Start() {
  // The flag is read here and in Awake, so changing it between the two places the object twice or
  // not at all.
  if (!awakeApply) SetAlignment();
}

void Alignment::SetAlignment() {
  const hAlignment h = relative ? hAlignment::centerRelative : hAlign;
  const vAlignment v = relative ? vAlignment::centerRelative : vAlign;
  transform()->SetPosition(CalculatePosition(transform()->Position(), GetScreen::FindCamera(), h, v, xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
  const engine::Vector3 offsets =
      CalculateOffsetForPosition(transform()->Position(), GetScreen::FindCamera(), hAlign, vAlign);
  xOffset = offsets.x;
  yOffset = offsets.y;
  hAlign = hAlignment::centerRelative;
  vAlign = vAlignment::centerRelative;
}

engine::Vector3 Alignment::CalculatePosition(const engine::Vector3& current, const engine::Camera* camera,
                                             hAlignment horizontal, vAlignment vertical, float xOffset, float yOffset) {
  // Without a camera the object stays where it is.
  if (!camera) return current;
  return PlaceInFrame(current, GetScreen::MinWorld(camera), GetScreen::MaxWorld(camera), camera->transform()->Position(),
                      horizontal, vertical, xOffset, yOffset);
}

engine::Vector3 Alignment::PlaceInFrame(const engine::Vector3& current, const engine::Vector3& min,
                                        const engine::Vector3& max, const engine::Vector3& p, hAlignment horizontal,
                                        vAlignment vertical, float xOffset, float yOffset) {
  engine::Vector3 out = current;
  switch (horizontal) {
    case hAlignment::left: out.x = min.x + xOffset; break;
    case hAlignment::center: out.x = p.x + xOffset; break;
    // Offsets are added, not measured inwards: at the right or top edge a negative offset moves
    // into the view.
    case hAlignment::right: out.x = max.x + xOffset; break;
    // With centre 2, right edge 10 and xOffset 0.5 this gives 2 + 8 * 0.5 = 6; an offset of 1
    // lands on the edge.
    case hAlignment::centerRelative: out.x = p.x + std::fabs(max.x - p.x) * xOffset; break;
    case hAlignment::none: break;
  }
  switch (vertical) {
    case vAlignment::top: out.y = max.y + yOffset; break;
    case vAlignment::center: out.y = p.y + yOffset; break;
    case vAlignment::bottom: out.y = min.y + yOffset; break;
    case vAlignment::centerRelative: out.y = p.y + std::fabs(max.y - p.y) * yOffset; break;
    case vAlignment::none: break;
  }
  return out;
}

engine::Vector3 Alignment::CalculateOffsetForPosition(const engine::Vector3& position, const engine::Camera* camera,
                                                      hAlignment horizontal, vAlignment vertical) {
  if (!camera) return {};
  const engine::Vector3 p = camera->transform()->Position();
  const engine::Vector3 min = GetScreen::MinWorld(camera);
  const engine::Vector3 max = GetScreen::MaxWorld(camera);
  engine::Vector3 offset;
  // Subtracts the reference that PlaceInFrame adds: x = 3 with the left edge at -5 gives 8. An
  // axis set to none keeps offset 0.
  switch (horizontal) {
    case hAlignment::left: offset.x = position.x - min.x; break;
    case hAlignment::center: offset.x = position.x - p.x; break;
    case hAlignment::right: offset.x = position.x - max.x; break;
    case hAlignment::centerRelative: offset.x = Fraction(position.x, p.x, max.x); break;
    case hAlignment::none: break;
  }
  switch (vertical) {
    case vAlignment::top: offset.y = position.y - max.y; break;
    case vAlignment::center: offset.y = position.y - p.y; break;
    case vAlignment::bottom: offset.y = position.y - min.y; break;
    case vAlignment::centerRelative: offset.y = Fraction(position.y, p.y, max.y); break;
    case vAlignment::none: break;
  }
  return offset;
}

}  // namespace framework
