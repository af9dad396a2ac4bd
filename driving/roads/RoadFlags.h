#pragma once
// RoadFlags: how a road segment's lane layout is read (RoadSegment).

#include <cstdint>

namespace driving {

enum class RoadFlags : std::uint8_t {
  None = 0,
  // The record replaces the road's default layout for its segment.
  Override = 1,
  // The left side has as many lanes as the right.
  SymmetricLanes = 2,
  // The left side uses the right side's lane widths.
  SymmetricLaneWidths = 4,
  // The left side uses the right side's width curves.
  SymmetricLaneCurves = 8,
  // Lane widths vary along the segment by their curves.
  UseCurves = 16,
};

constexpr RoadFlags operator|(RoadFlags a, RoadFlags b) {
  return static_cast<RoadFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RoadFlags operator&(RoadFlags a, RoadFlags b) {
  return static_cast<RoadFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr RoadFlags operator~(RoadFlags a) { return static_cast<RoadFlags>(~static_cast<std::uint8_t>(a)); }
constexpr bool HasFlag(RoadFlags flags, RoadFlags flag) { return (flags & flag) == flag; }

}  // namespace driving
