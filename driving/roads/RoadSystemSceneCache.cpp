/*
 * Maps scene handles to shared entries that list a scene's road systems and the roads outside
 * them. The static calls share one CacheState: GetOrCreateCache starts the scene hooks when
 * needed, then fills an empty slot by scanning the scene. Registering a system takes that path and
 * may create the entry, while unregistering looks up an existing one. The lists can hold
 * references to destroyed objects until a removal or Cleanup sweeps them, so an index can still
 * yield null.
 */
#include "driving/roads/RoadSystemSceneCache.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "driving/roads/Road.h"
#include "driving/roads/RoadSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace driving {

namespace {

struct CacheState {
  bool initialized = false;
  // By scene handle.
  std::unordered_map<int, std::shared_ptr<RSSceneCacheEntry>> s_cache;
  std::unique_ptr<RoadGenerator> s_genetator;
};

CacheState& State() { return engine::RunState<CacheState>(); }

// Compares by address. Callers rule out null first, since a null item could match a reference
// whose object is gone.
template <typename T>
bool Listed(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// Removes the item and every destroyed one.
template <typename T>
void Remove(std::vector<engine::Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const engine::Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

// ---- entry ----

RSSceneCacheEntry::RSSceneCacheEntry(engine::Scene scene) {
  m_systems.reserve(4);
  m_unregisteredRoads.reserve(8);
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    for (RoadSystem* system : root->GetComponentsInChildren<RoadSystem>(true)) m_systems.emplace_back(system);
    for (Road* road : root->GetComponentsInChildren<Road>(true)) m_unregisteredRoads.emplace_back(road);
  }
  // Naming continues after the systems found: a scene that already has two offers "Road System 2"
  // next.
  m_nextIndex = roadSystemCount();
  // Waits until the whole scene is gathered, because a system under one root may list a road under
  // another.
  std::erase_if(m_unregisteredRoads, [this](const engine::Ref<Road>& road) {
    return std::any_of(m_systems.begin(), m_systems.end(),
                       [&road](const engine::Ref<RoadSystem>& system) { return system->Contains(road.Get()); });
  });
}

void RSSceneCacheEntry::Register(RoadSystem* system) {
  if (!system || Contains(system)) return;
  m_systems.emplace_back(system);
  for (const auto& road : system->m_roads) Remove(m_unregisteredRoads, road.Get());
  // Unregister leaves this number alone, so removing a system does not free its index for the next
  // name.
  ++m_nextIndex;
}

void RSSceneCacheEntry::Unregister(RoadSystem* system) { Remove(m_systems, system); }

void RSSceneCacheEntry::Register(Road* road) {
  if (road && !Listed(m_unregisteredRoads, road)) m_unregisteredRoads.emplace_back(road);
}

void RSSceneCacheEntry::Unregister(Road* road) { Remove(m_unregisteredRoads, road); }

bool RSSceneCacheEntry::Contains(const RoadSystem* system) const { return system && Listed(m_systems, system); }

RoadSystem* RSSceneCacheEntry::GetSystem(int index) const {
  if (index < 0 || index >= roadSystemCount()) return nullptr;
  return m_systems[static_cast<std::size_t>(index)].Get();
}

// A query with a side effect: a road that no live system lists joins the unregistered list, so the
// next call returns at the first check.
int RSSceneCacheEntry::TimesRegistered(Road* road) {
  if (!road || Listed(m_unregisteredRoads, road)) return 0;
  const auto times = std::count_if(m_systems.begin(), m_systems.end(),
                                   [road](const engine::Ref<RoadSystem>& s) { return s && s->Contains(road); });
  if (times == 0) Register(road);
  return static_cast<int>(times);
}

std::string RSSceneCacheEntry::GetNextSystemName() const { return engine::Str("Road System ", m_nextIndex); }

void RSSceneCacheEntry::Cleanup() {
  std::erase_if(m_systems, [](const engine::Ref<RoadSystem>& s) { return !s; });
  std::erase_if(m_unregisteredRoads, [](const engine::Ref<Road>& r) { return !r; });
}

void RSSceneCacheEntry::Dispose() {
  m_systems.clear();
  m_systems.shrink_to_fit();
  m_unregisteredRoads.clear();
  m_unregisteredRoads.shrink_to_fit();
}

// ---- cache ----

void RoadSystemSceneCache::Initialize() {
  CacheState& state = State();
  if (state.initialized) return;
  // Set before the loop below, because GetOrCreateCache calls Initialize again and would otherwise
  // recurse without end.
  state.initialized = true;
  state.s_cache.reserve(2);
  engine::SceneManager::sceneLoaded.Add(&RoadSystemSceneCache::OnSceneLoaded);
  engine::SceneManager::sceneUnloaded.Add(&RoadSystemSceneCache::OnSceneUnloaded);
  for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) GetOrCreateCache(engine::SceneManager::GetSceneAt(i));
}

std::shared_ptr<RSSceneCacheEntry> RoadSystemSceneCache::GetOrCreateCache(engine::Scene scene) {
  Initialize();
  if (!scene.IsValid() || !scene.IsLoaded()) return nullptr;
  // The lookup inserts an empty slot for a new handle, which is why the scene is checked first.
  auto& slot = State().s_cache[scene.Handle()];
  if (!slot) slot = std::make_shared<RSSceneCacheEntry>(scene);
  return slot;
}

void RoadSystemSceneCache::Register(RoadSystem* system) {
  if (!system) return;
  // If this call creates the entry, its scan may already have found the system. Register then
  // returns early and the index is not counted twice.
  if (auto entry = GetOrCreateCache(system->gameObject()->GetScene())) entry->Register(system);
}

void RoadSystemSceneCache::Unregister(RoadSystem* system) {
  if (!system) return;
  auto& cache = State().s_cache;
  // Uses find so that removing a system does not create an entry for its scene.
  if (auto it = cache.find(system->gameObject()->GetScene().Handle()); it != cache.end()) it->second->Unregister(system);
}

const RoadGenerator& RoadSystemSceneCache::defaultGenerator() {
  auto& generator = State().s_genetator;
  if (!generator) generator = std::make_unique<RoadGenerator>();
  return *generator;
}

void RoadSystemSceneCache::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) { GetOrCreateCache(scene); }

void RoadSystemSceneCache::OnSceneUnloaded(engine::Scene scene) {
  auto& cache = State().s_cache;
  auto it = cache.find(scene.Handle());
  if (it == cache.end()) return;
  // Emptied before the erase, because a caller may still share the entry and would otherwise keep
  // its old lists.
  it->second->Dispose();
  cache.erase(it);
}

}  // namespace driving
