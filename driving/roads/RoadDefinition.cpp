/*
 * Turns a road's JSON asset into a checked RoadDefinition and spreads its lanes about the centre
 * line. Load asks the resource system for the asset, while from_json reads the fields first and
 * tests their ranges afterwards, throwing at the first problem. LaneOffsets does no checking of
 * its own and relies on a laneCount in the range that from_json enforces.
 */
#include "driving/roads/RoadDefinition.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

namespace driving {

namespace {

template <typename T>
void Require(bool valid, const char* field, T value) {
  if (!valid) throw std::invalid_argument(engine::Str("road field '", field, "' is out of range: ", value));
}

// The number under the key; a missing key keeps the field unless it is required.
template <typename T>
void Read(const nlohmann::json& j, const char* field, T& out, bool required) {
  if (!j.contains(field)) {
    if (required) (void)j.at(field);  // throws the usual missing-key error
    return;
  }
  std::string why;
  if (!engine::JsonReader::ToNumber(j.at(field), out, &why)) {
    throw std::invalid_argument(engine::Str("road field '", field, "' ", why));
  }
}

// The most lanes a road mesh is laid out with.
constexpr int kMaxLanes = 16;

}  // namespace

// Lane i sits (i - middle) lane widths from the centre line, so the offsets balance around 0. Four
// lanes of 3.5 m have middle 1.5 and give -5.25, -1.75, 1.75 and 5.25; an odd count puts one lane
// on the line itself.
std::vector<float> RoadDefinition::LaneOffsets() const {
  std::vector<float> offsets;
  offsets.reserve(static_cast<std::size_t>(laneCount));
  const float middle = static_cast<float>(laneCount - 1) / 2.0f;
  for (int i = 0; i < laneCount; ++i) offsets.push_back((static_cast<float>(i) - middle) * laneWidth);
  return offsets;
}

RoadDefinition RoadDefinition::Load(const std::string& path) {
  if (auto definition = engine::Resources::Load<RoadDefinition>(path)) return *definition;
  engine::Debug::LogError(engine::Str("Road '", path, "' could not be loaded; the default road stands in for it"));
  return RoadDefinition{};
}

void from_json(const nlohmann::json& j, RoadDefinition& d) {
  if (!j.is_object()) (void)j.at("halfWidth");  // throws the usual type error
  // These four fields may be absent, and the struct starts with 4 m hills in 3 waves; without this
  // reset an asset that leaves the hills out would get them anyway.
  d.lobes = 0;
  d.lobeDepth = d.hillHeight = 0.0f;
  d.hillWaves = 0;
  Read(j, "halfWidth", d.halfWidth, true);
  Read(j, "halfLength", d.halfLength, true);
  Read(j, "exponent", d.exponent, true);
  Read(j, "lobes", d.lobes, false);
  Read(j, "lobeDepth", d.lobeDepth, false);
  Read(j, "hillHeight", d.hillHeight, false);
  Read(j, "hillWaves", d.hillWaves, false);
  Read(j, "segments", d.segments, true);
  Read(j, "laneWidth", d.laneWidth, true);
  Read(j, "laneCount", d.laneCount, true);

  Require(d.halfWidth > 0.0f && d.halfWidth <= 5000.0f, "halfWidth", d.halfWidth);
  Require(d.halfLength > 0.0f && d.halfLength <= 5000.0f, "halfLength", d.halfLength);
  Require(d.exponent >= 2.0f, "exponent", d.exponent);
  Require(d.lobes >= 0, "lobes", d.lobes);
  Require(d.lobeDepth >= 0.0f && d.lobeDepth <= 0.5f, "lobeDepth", d.lobeDepth);
  Require(d.hillHeight >= 0.0f, "hillHeight", d.hillHeight);
  Require(d.hillWaves >= 0, "hillWaves", d.hillWaves);
  Require(d.segments >= 16 && d.segments <= 4096, "segments", d.segments);
  Require(d.laneWidth > 0.0f, "laneWidth", d.laneWidth);
  Require(d.laneCount >= 1 && d.laneCount <= kMaxLanes, "laneCount", d.laneCount);
}

}  // namespace driving
