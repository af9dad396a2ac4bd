#pragma once
// RoadSystemSceneCache: per loaded scene, the road systems found in it and the
// roads that belong to no system, plus the road generator every road builds with.
//
// It starts once per run: at start-up after the first scene (a hook that runs
// whatever the framework's start-up switch says) or on first use, whichever comes
// first. From then on it follows scene loads (a new entry gathers the scene's
// systems and roads, inactive ones included) and unloads (the entry is disposed
// and dropped).
//
// Entries are handed out as shared pointers: one kept past its scene's unload is
// empty, and a reloaded scene gets a new one.

#include <memory>
#include <string>
#include <vector>

#include "driving/roads/RoadGenerator.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace driving {

class Road;
class RoadSystem;

// One scene's road systems and unregistered roads.
class RSSceneCacheEntry {
 public:
  // Gathers the scene's systems and roads; roads some system lists are registered.
  explicit RSSceneCacheEntry(engine::Scene scene);

  // Adds a system unless listed: its roads leave the unregistered list and the
  // count behind the next system name grows.
  void Register(RoadSystem* system);
  void Unregister(RoadSystem* system);
  // Records a road as unregistered unless it is already.
  void Register(Road* road);
  void Unregister(Road* road);
  bool Contains(const RoadSystem* system) const;
  // The system at index, or null.
  RoadSystem* GetSystem(int index) const;
  int roadSystemCount() const { return static_cast<int>(m_systems.size()); }
  // How many live systems list the road: 0 for an unregistered one. A road no
  // system lists is recorded as unregistered.
  int TimesRegistered(Road* road);

  int nextIndex() const { return m_nextIndex; }
  // "Road System {nextIndex}".
  std::string GetNextSystemName() const;
  // Drops destroyed systems and roads.
  void Cleanup();
  // Empties the entry; its scene has gone.
  void Dispose();

 private:
  std::vector<engine::Ref<RoadSystem>> m_systems;
  std::vector<engine::Ref<Road>> m_unregisteredRoads;
  int m_nextIndex = 0;
};

class RoadSystemSceneCache {
 public:
  RoadSystemSceneCache() = delete;

  // Starts following the scenes and makes an entry for each loaded one; once per run.
  static void Initialize();
  // The entry of a loaded scene, made when missing; null for a scene that is
  // invalid or not loaded.
  static std::shared_ptr<RSSceneCacheEntry> GetOrCreateCache(engine::Scene scene);
  static std::shared_ptr<RSSceneCacheEntry> GetSceneCache(engine::Scene scene) { return GetOrCreateCache(scene); }
  // Adds a system to / removes it from its scene's entry (ignored for none).
  static void Register(RoadSystem* system);
  static void Unregister(RoadSystem* system);
  // The generator every road builds its mesh with.
  static const RoadGenerator& defaultGenerator();

 private:
  static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  static void OnSceneUnloaded(engine::Scene scene);
};

}  // namespace driving
