#pragma once
// MapSelectionHandler: the map chooser. It shows one map at a time (the shown map):
// its name, preview picture and best results; the player moves between maps with the
// previous and next buttons (MoveSelection wraps, the buttons do not) or the circular
// list, buys a map for coins, selects a usable one (buying it on the way when it is
// neither owned nor rented) and starts the ride on the selected map. Maps are known by
// their scene name. The rent panel follows the shown map through m_shown.
//
// When it wakes it restores the shown map: the legacy "selectedMap" index once (then
// deleted), else "SelectedMap" when the player owns that map, else the first map. No
// map is selected at the start of a visit: play does nothing until one is.
//
// A preview picture that arrives late shows only while its map is still the shown
// one, and never after the handler is gone; the handler releases its pictures.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/remote/RemotePicture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace driving {
class MapConfig;
}

namespace garage {

class MapSelectionView;
class ScrollMapSelectionView;

class MapSelectionHandler : public engine::Behaviour {
 public:
  using MapPtr = std::shared_ptr<driving::MapConfig>;

  engine::Event<> initialized;
  engine::Ref<MapSelectionView> m_view;
  std::string m_selectedMapPrefsKey = "SelectedMap";
  std::string m_oldSelectedMapPrefsKey = "selectedMap";
  // Another map became the shown one, a map was bought, or UpdateViewWithNotify.
  engine::Event<MapPtr> m_shown;
  engine::Ref<ScrollMapSelectionView> _scrollMapSelectionView;

  void MoveSelection(int amount);
  void MoveSelectionTo(int index);
  void MoveSelectionTo(const std::string& sceneName);

  bool TryPurchaseCurrentMap();
  void TryPurchaseCurrentMapVoid() { TryPurchaseCurrentMap(); }
  bool TrySelectCurrentMap();
  void TrySelectCurrentMapVoid() { TrySelectCurrentMap(); }
  // Selects the shown map without a test or a payment.
  void SelectCurrentMap();
  // Starts the ride on the selected map (once; nothing before a map is selected).
  void LoadSelectedMap();

  void UpdateView();
  void UpdateViewWithNotify();
  MapPtr GetShownMap() const;
  MapPtr GetSelectedMap() const;
  // The shown index is in range and not the selected one.
  bool IsShownMapCanBeSelected() const;
  // Owned (a rent does not count).
  bool IsMapCanBeSelected(const std::string& sceneName) const;
  // Owned or rented.
  static bool IsUsable(const driving::MapConfig& map);

  bool isInitialized() const { return m_initialized; }
  int loadedCount() const { return static_cast<int>(m_loadedMaps.size()); }
  const std::vector<MapPtr>& LoadedMaps() const { return m_loadedMaps; }
  int ShownIndex() const { return m_shownMapIndex; }
  int SelectedIndex() const { return m_selectedMapIndex; }
  bool IsLoading() const { return m_loadSceneTask.has_value(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ResetView();
  void RestoreShownMap();
  void Show(int index);
  int IndexOf(const std::string& sceneName) const;
  void StoreSelection(int index);
  void ShowPreview(const driving::MapConfig& map);
  void ShowRecords(const driving::MapConfig& map);
  content::RemotePicture& Picture(const std::string& key);

  std::vector<MapPtr> m_loadedMaps;
  int m_selectedMapIndex = -1;
  int m_shownMapIndex = -1;
  bool m_initialized = false;
  std::optional<engine::Task> m_loadSceneTask;
  std::vector<std::unique_ptr<content::RemotePicture>> m_previews;
};

}  // namespace garage
