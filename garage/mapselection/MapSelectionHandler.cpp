/*
 * Resolves the map to ride on and starts the ride. SelectedMap reads the stored scene name and the
 * catalogue afresh on each call, so no choice is cached here. LoadSelectedMap hands the result to
 * the session before it changes scene.
 */
#include "garage/mapselection/MapSelectionHandler.h"

#include "content/scenes/SceneLoader.h"
#include "driving/maps/MapConfig.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"

namespace garage {

std::shared_ptr<driving::MapConfig> MapSelectionHandler::SelectedMap() const {
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  if (!catalogue) return nullptr;
  const auto& maps = catalogue->availableMapConfigs();
  const std::string stored = engine::PlayerPrefs::GetString(m_selectedMapPrefsKey, "");
  // The stored name counts only while its map is purchased; otherwise the search falls through to
  // the next pass.
  for (const auto& map : maps) {
    if (map && map->m_sceneName == stored && driving::MapUtils::IsMapPurchased(map.get())) return map;
  }
  for (const auto& map : maps) {
    if (map && driving::MapUtils::IsMapPurchased(map.get())) return map;
  }
  // Last resort when no listed map is purchased: the first entry, without an ownership test. An
  // empty list gives null.
  return maps.empty() ? nullptr : maps.front();
}

void MapSelectionHandler::LoadSelectedMap() {
  auto map = SelectedMap();
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!map || !choices) {
    engine::Debug::LogError("Map selection: no map to ride on");
    return;
  }
  // Set before the switch, so the session already holds the map when the new scene loads.
  choices->SetMapConfig(map);
  content::SceneLoader::SwitchToScene(map->sceneName(), true);
}

}  // namespace garage
