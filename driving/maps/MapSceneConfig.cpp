/*
 * Looks up a map's scene data by scene name and returns a copy, or logs an error and returns the
 * defaults.
 */
#include "driving/maps/MapSceneConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace driving {

MapSceneConfig MapSceneConfig::Load(const std::string& sceneName) {
  if (auto config = engine::Resources::Load<MapSceneConfig>("MapScenes/" + sceneName)) return *config;
  engine::Debug::LogError(engine::Str("Map scene '", sceneName, "' has no scene data; the defaults stand in"));
  return MapSceneConfig{};
}

}  // namespace driving
