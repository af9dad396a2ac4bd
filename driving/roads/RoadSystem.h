#pragma once
// RoadSystem: a group of roads (Road). When it wakes it joins its scene's
// RoadSystemSceneCache entry and has every road of its list join it; when
// destroyed it leaves the entry and lets its roads go.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace driving {

class Road;

class RoadSystem : public engine::Component {
 public:
  // The roads of the system, as authored or registered.
  std::vector<engine::Ref<Road>> m_roads;

  // Adds a road unless it is missing or listed already.
  void Register(Road* road);
  void Unregister(Road* road);
  bool Contains(const Road* road) const;
  // The road at index, or null.
  Road* GetRoad(int index) const;
  int roadCount() const { return static_cast<int>(m_roads.size()); }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace driving
