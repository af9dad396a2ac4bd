#pragma once
// RoadSegment: the lane layout of one Bézier segment of a road, or the road's
// default layout (Road::GetSegment picks one per segment).
//
// Lanes are counted outwards from the centre line on each side of the direction
// of travel. Each lane has a width in metres and a width curve: the lane's width
// factor over the segment parameter 0..1, read only when the UseCurves flag is
// set. A lane without a width in the list reads as defaultLaneWidth, one without
// a curve as the constant 1.
//
// m_maxAngleError, m_minVertexDistance and m_maxVertexDistance are authoring
// settings that the mesh generator does not read.

#include <cstdint>
#include <vector>

#include "driving/roads/RoadFlags.h"
#include "engine/tween/AnimationCurve.h"

namespace driving {

class RoadSegment {
 public:
  static constexpr float defaultLaneWidth = 4.0f;
  // Every flag but Override.
  static constexpr RoadFlags defaultFlags =
      RoadFlags::SymmetricLanes | RoadFlags::SymmetricLaneWidths | RoadFlags::SymmetricLaneCurves | RoadFlags::UseCurves;

  // One lane of defaultLaneWidth on each side, constant curves, defaultFlags.
  RoadSegment() : RoadSegment(1, defaultLaneWidth) {}
  // laneCount lanes on each side, every one `width` metres wide, curves of the
  // constant 1, defaultFlags.
  RoadSegment(int laneCount, float width);

  RoadFlags m_flags = defaultFlags;
  float m_maxAngleError = 1.0f;
  float m_minVertexDistance = 1.0f;
  float m_maxVertexDistance = 10.0f;
  std::uint8_t m_rightRoadLanes = 1;
  std::uint8_t m_leftRoadLanes = 1;
  std::vector<float> m_rightLanesWidths;
  std::vector<float> m_leftLanesWidths;
  std::vector<engine::AnimationCurve> m_rightLaneCurves;
  std::vector<engine::AnimationCurve> m_leftLaneCurves;

  int rightLanes() const { return m_rightRoadLanes; }
  // As many as on the right when SymmetricLanes is set.
  int leftLanes() const { return isLanesSymmetrical() ? m_rightRoadLanes : m_leftRoadLanes; }
  bool isOverriden() const { return HasFlag(m_flags, RoadFlags::Override); }
  bool isLanesSymmetrical() const { return HasFlag(m_flags, RoadFlags::SymmetricLanes); }
  bool isLaneWidthsSymmetric() const { return HasFlag(m_flags, RoadFlags::SymmetricLaneWidths); }
  bool isLaneCurvesSymmetric() const { return HasFlag(m_flags, RoadFlags::SymmetricLaneCurves); }
  bool useCurves() const { return HasFlag(m_flags, RoadFlags::UseCurves); }

  // The width of right lane k (0 next to the centre line) at segment parameter t:
  // its width, times its curve's factor at t when curves are used.
  float RightLaneWidth(int k, float t) const;
  // The same for left lane k, taking the right side's widths and curves where
  // the symmetry flags say so.
  float LeftLaneWidth(int k, float t) const;
};

}  // namespace driving
