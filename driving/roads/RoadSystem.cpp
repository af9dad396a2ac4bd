/*
 * Keeps a system's road list and its scene cache entry in step with the component's life. Joining
 * and leaving are started through the road, with Register and Unregister maintaining this side's
 * list.
 */
#include "driving/roads/RoadSystem.h"

#include <algorithm>
#include <cstddef>

#include "driving/roads/Road.h"
#include "driving/roads/RoadSystemSceneCache.h"

namespace driving {

void RoadSystem::Register(Road* road) {
  if (road && !Contains(road)) m_roads.emplace_back(road);
}

void RoadSystem::Unregister(Road* road) {
  // References to destroyed roads are swept out along with the given one.
  std::erase_if(m_roads, [road](const engine::Ref<Road>& r) { return !r || r.Get() == road; });
}

bool RoadSystem::Contains(const Road* road) const {
  return road && std::any_of(m_roads.begin(), m_roads.end(), [road](const engine::Ref<Road>& r) { return r.Get() == road; });
}

Road* RoadSystem::GetRoad(int index) const {
  if (index < 0 || index >= roadCount()) return nullptr;
  return m_roads[static_cast<std::size_t>(index)].Get();
}

void RoadSystem::Awake() {
  RoadSystemSceneCache::Register(this);
  std::erase_if(m_roads, [](const engine::Ref<Road>& r) { return !r; });
  // The loop runs over a copy because the road's call may change m_roads, which would invalidate
  // the iterators.
  const auto listed = m_roads;
  for (const auto& road : listed) road->RegisterInto(this);
}

void RoadSystem::OnDestroy() {
  RoadSystemSceneCache::Unregister(this);
  const auto listed = m_roads;
  for (const auto& road : listed) {
    if (road) road->UnregisterFrom(this);
  }
  m_roads.clear();
}

}  // namespace driving
