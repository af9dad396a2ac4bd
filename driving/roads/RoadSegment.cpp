/*
 * Builds lane layouts and answers how wide a lane is at a point of its segment. Both width queries
 * go through WidthAt after choosing which side's lists to read.
 */
#include "driving/roads/RoadSegment.h"

#include <algorithm>
#include <cstddef>

namespace driving {

namespace {

float WidthAt(const std::vector<float>& widths, const std::vector<engine::AnimationCurve>& curves, int k, float t,
              bool useCurves) {
  const auto i = static_cast<std::size_t>(k);
  const float width = i < widths.size() ? widths[i] : RoadSegment::defaultLaneWidth;
  // A 4 m lane whose curve reads 0.5 at t comes out 2 m wide.
  if (!useCurves || i >= curves.size()) return width;
  return width * curves[i].Evaluate(t);
}

}  // namespace

RoadSegment::RoadSegment(int laneCount, float width) {
  // Clamping comes before the narrowing cast, since 256 would otherwise wrap to 0 lanes and -1 to
  // 255.
  const auto lanes = static_cast<std::uint8_t>(std::clamp(laneCount, 0, 255));
  m_rightRoadLanes = m_leftRoadLanes = lanes;
  m_rightLanesWidths.assign(lanes, width);
  m_leftLanesWidths.assign(lanes, width);
  const auto constant = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  m_rightLaneCurves.assign(lanes, constant);
  m_leftLaneCurves.assign(lanes, constant);
}

float RoadSegment::RightLaneWidth(int k, float t) const {
  return WidthAt(m_rightLanesWidths, m_rightLaneCurves, k, t, useCurves());
}

float RoadSegment::LeftLaneWidth(int k, float t) const {
  // Widths and curves are chosen separately, so a left lane can share the right's width yet follow
  // its own curve.
  const auto& widths = isLaneWidthsSymmetric() ? m_rightLanesWidths : m_leftLanesWidths;
  const auto& curves = isLaneCurvesSymmetric() ? m_rightLaneCurves : m_leftLaneCurves;
  return WidthAt(widths, curves, k, t, useCurves());
}

}  // namespace driving
