#include "driving/roads/RoadDefinition.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace driving {

namespace {

template <typename T>
void Require(bool valid, const char* field, T value) {
  if (!valid) throw std::invalid_argument(engine::Str("road field '", field, "' is out of range: ", value));
}

}  // namespace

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
  j.at("halfWidth").get_to(d.halfWidth);
  j.at("halfLength").get_to(d.halfLength);
  j.at("exponent").get_to(d.exponent);
  d.lobes = j.value("lobes", 0);
  d.lobeDepth = j.value("lobeDepth", 0.0f);
  d.hillHeight = j.value("hillHeight", 0.0f);
  d.hillWaves = j.value("hillWaves", 0);
  j.at("segments").get_to(d.segments);
  j.at("laneWidth").get_to(d.laneWidth);
  j.at("laneCount").get_to(d.laneCount);

  Require(d.halfWidth > 0.0f && d.halfWidth <= 5000.0f, "halfWidth", d.halfWidth);
  Require(d.halfLength > 0.0f && d.halfLength <= 5000.0f, "halfLength", d.halfLength);
  Require(d.exponent >= 2.0f, "exponent", d.exponent);
  Require(d.lobes >= 0, "lobes", d.lobes);
  Require(d.lobeDepth >= 0.0f && d.lobeDepth <= 0.5f, "lobeDepth", d.lobeDepth);
  Require(d.hillHeight >= 0.0f, "hillHeight", d.hillHeight);
  Require(d.hillWaves >= 0, "hillWaves", d.hillWaves);
  Require(d.segments >= 16 && d.segments <= 4096, "segments", d.segments);
  Require(d.laneWidth > 0.0f, "laneWidth", d.laneWidth);
  Require(d.laneCount >= 1, "laneCount", d.laneCount);
}

}  // namespace driving
