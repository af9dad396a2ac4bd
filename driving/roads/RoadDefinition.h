#pragma once
// RoadDefinition: the data asset ("Roads/<name>") that describes a map's road as
// a parametric loop around the world origin.
//
// The centre line is a superellipse |x / halfWidth|^e + |z / halfLength|^e = 1
// (e = exponent: 2 is an ellipse, larger values square it off), optionally
// dented by `lobes` radial waves that pull it in by up to lobeDepth of its
// radius, and lifted by hills: hillWaves whole sine waves of hillHeight metres
// around the loop. It is laid out as `segments` Bézier segments of equal length,
// with laneCount lanes of laneWidth metres centred on the centre line.
//
// JSON keys are the field names. halfWidth, halfLength, exponent, segments,
// laneWidth and laneCount are required; lobes, lobeDepth, hillHeight and
// hillWaves default to 0. Values out of range are refused with an error naming
// the field.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace driving {

struct RoadDefinition {
  float halfWidth = 460.0f;   // along x, metres, up to 5000
  float halfLength = 330.0f;  // along z, metres, up to 5000
  float exponent = 2.2f;      // 2 or more
  int lobes = 0;              // radial waves denting the loop, 0 or more
  float lobeDepth = 0.0f;     // share of the radius a dent takes, 0 to 0.5
  float hillHeight = 4.0f;    // metres above and below 0, 0 or more
  int hillWaves = 3;          // whole waves around the loop, 0 or more
  int segments = 240;         // Bézier segments, 16 to 4096
  float laneWidth = 3.5f;     // metres, more than 0
  int laneCount = 4;          // 1 to 16

  // Lateral offset of each lane's centre from the road's centre line, left to
  // right of the direction of travel (negative is left).
  std::vector<float> LaneOffsets() const;

  // The definition under the asset path ("Roads/Lakeside"); a missing or broken
  // asset is logged and gives the default definition above.
  static RoadDefinition Load(const std::string& path);
};

// Throws nlohmann::json exceptions for missing keys and std::invalid_argument
// naming the field for values out of range.
void from_json(const nlohmann::json& j, RoadDefinition& definition);

}  // namespace driving
