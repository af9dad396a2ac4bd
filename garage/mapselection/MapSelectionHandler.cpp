#include "garage/mapselection/MapSelectionHandler.h"

#include "content/remote/RemoteContentUtils.h"
#include "content/scenes/SceneLoader.h"
#include "driving/maps/MapConfig.h"
#include "driving/maps/MapRecordsLoader.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"
#include "garage/mapselection/MapSelectionView.h"
#include "garage/mapselection/ScrollMapSelectionView.h"

namespace garage {

using driving::MapConfig;
using driving::MapUtils;

namespace {

bool Downloaded(const std::string& key) { return !key.empty() && content::RemoteContentUtils::IsResourceDownloaded(key); }

}  // namespace

bool MapSelectionHandler::IsUsable(const MapConfig& map) {
  return MapUtils::IsMapPurchased(&map) || MapUtils::IsMapRented(&map);
}

// ---- waking ----

void MapSelectionHandler::Awake() {
  m_loadedMaps.clear();
  m_loadedMaps.reserve(8);
  ResetView();
  if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
    for (const MapPtr& map : catalogue->availableMapConfigs()) {
      if (map) m_loadedMaps.push_back(map);
    }
  } else {
    engine::Debug::LogError("Map selection: there is no catalogue to take the maps from");
  }
  RestoreShownMap();
  m_initialized = true;
  initialized.Invoke();
}

void MapSelectionHandler::ResetView() {
  MapSelectionView* view = m_view.Get();
  if (!view) return;
  view->SetBlockerState(false);
  view->SetBuyButtonState(false);
  view->SetNextButtonState(false);
  view->SetPreviousButtonState(false);
  view->SetRecordsState(false);
  view->SetMapSettingsState(false);
  view->SetSelectButtonState(false);
}

void MapSelectionHandler::RestoreShownMap() {
  if (m_loadedMaps.empty()) return;
  if (engine::PlayerPrefs::HasKey(m_oldSelectedMapPrefsKey)) {
    // The older saves kept a list index; it is read once.
    const int index = engine::PlayerPrefs::GetInt(m_oldSelectedMapPrefsKey, -1);
    engine::PlayerPrefs::DeleteKey(m_oldSelectedMapPrefsKey);
    if (index >= 0 && index < loadedCount() &&
        IsMapCanBeSelected(m_loadedMaps[static_cast<std::size_t>(index)]->sceneName())) {
      const std::string scene = m_loadedMaps[static_cast<std::size_t>(index)]->sceneName();
      engine::PlayerPrefs::SetString(m_selectedMapPrefsKey, scene);
      MoveSelectionTo(scene);
    } else {
      engine::PlayerPrefs::SetString(m_selectedMapPrefsKey, m_loadedMaps.front()->sceneName());
      MoveSelectionTo(0);
    }
    return;
  }
  const std::string stored = engine::PlayerPrefs::GetString(m_selectedMapPrefsKey, "");
  if (!stored.empty() && IsMapCanBeSelected(stored)) {
    MoveSelectionTo(stored);
  } else {
    MoveSelectionTo(0);
  }
}

// ---- moving ----

void MapSelectionHandler::Show(int index) {
  if (index == m_shownMapIndex) return;
  m_shownMapIndex = index;
  UpdateView();
  m_shown.Invoke(GetShownMap());
}

void MapSelectionHandler::MoveSelection(int amount) {
  const int n = loadedCount();
  if (n == 0) return;
  // Raised until it is at least -n, then the remainder keeps the amount's sign.
  long long step = amount;
  while (step < -n) step += n;
  const int shown = m_shownMapIndex < 0 ? 0 : m_shownMapIndex;
  Show(static_cast<int>(((shown + step % n) + n) % n));
}

void MapSelectionHandler::MoveSelectionTo(int index) {
  const int n = loadedCount();
  if (n == 0) return;
  long long i = index;
  if (i < 0) i += (-i + n - 1) / n * static_cast<long long>(n);
  Show(static_cast<int>(i % n));
}

void MapSelectionHandler::MoveSelectionTo(const std::string& sceneName) {
  if (loadedCount() == 0) return;
  const int index = IndexOf(sceneName);
  if (index >= 0) Show(index);
}

int MapSelectionHandler::IndexOf(const std::string& sceneName) const {
  const int hash = MapConfig::StringToId(sceneName);
  for (int i = 0; i < loadedCount(); ++i) {
    const MapConfig& map = *m_loadedMaps[static_cast<std::size_t>(i)];
    if (map.m_idHash == hash && map.m_sceneName == sceneName) return i;
  }
  return -1;
}

MapSelectionHandler::MapPtr MapSelectionHandler::GetShownMap() const {
  if (m_shownMapIndex < 0 || m_shownMapIndex >= loadedCount()) return nullptr;
  return m_loadedMaps[static_cast<std::size_t>(m_shownMapIndex)];
}

MapSelectionHandler::MapPtr MapSelectionHandler::GetSelectedMap() const {
  if (m_selectedMapIndex < 0 || m_selectedMapIndex >= loadedCount()) return nullptr;
  return m_loadedMaps[static_cast<std::size_t>(m_selectedMapIndex)];
}

bool MapSelectionHandler::IsShownMapCanBeSelected() const {
  return m_shownMapIndex >= 0 && m_shownMapIndex < loadedCount() && m_shownMapIndex != m_selectedMapIndex;
}

bool MapSelectionHandler::IsMapCanBeSelected(const std::string& sceneName) const {
  if (sceneName.empty()) return false;
  const int index = IndexOf(sceneName);
  return index >= 0 && MapUtils::IsMapPurchased(m_loadedMaps[static_cast<std::size_t>(index)].get());
}

// ---- the view ----

void MapSelectionHandler::UpdateView() {
  const MapPtr map = GetShownMap();
  if (!map) return;
  MapSelectionView* view = m_view.Get();
  if (view) {
    const int n = loadedCount();
    view->SetPreviousButtonState(m_shownMapIndex > 0);
    view->SetNextButtonState(m_shownMapIndex < n - 1);
    const bool usable = IsUsable(*map);
    view->SetSelectButtonState(usable);
    view->SetRecordsState(usable);
    view->SetMapSettingsState(usable);
    view->SetBuyButtonState(!usable && map->buyPrice() > 0);
    if (!usable) view->SetPriceText(std::to_string(map->buyPrice()));
    ShowRecords(*map);
    ShowPreview(*map);
    view->SetNameText(map->displayName());
    view->SetBlockerState(!Downloaded(map->sceneName()));
  }
  if (ScrollMapSelectionView* list = _scrollMapSelectionView.Get()) list->UpdateItems();
}

void MapSelectionHandler::UpdateViewWithNotify() {
  UpdateView();
  m_shown.Invoke(GetShownMap());
}

void MapSelectionHandler::ShowRecords(const MapConfig& map) {
  MapSelectionView* view = m_view.Get();
  driving::MapRecordsLoader* records = driving::MapRecordsLoader::Instance();
  if (!view || !records) return;
  driving::MapRecordsSaveData best;
  records->LoadRecords(map, best);
  view->SetMaxScoreText(std::to_string(best.maxScore));
  view->SetMaxDriftText(std::to_string(best.maxDrift));
  view->SetMaxSpeedText(std::to_string(best.maxSpeed));
}

content::RemotePicture& MapSelectionHandler::Picture(const std::string& key) {
  for (const auto& picture : m_previews) {
    if (picture->Key() == key) return *picture;
  }
  m_previews.push_back(std::make_unique<content::RemotePicture>(key));
  return *m_previews.back();
}

void MapSelectionHandler::ShowPreview(const MapConfig& map) {
  MapSelectionView* view = m_view.Get();
  if (!view) return;
  const std::string& key = map.previewSpriteReference();
  if (!Downloaded(key)) {
    view->SetBackgroundSprite(nullptr);
    return;
  }
  content::RemotePicture& picture = Picture(key);
  if (picture.IsLoaded()) {
    view->SetBackgroundSprite(picture.Sprite());
    return;
  }
  view->SetBackgroundSprite(nullptr);
  // Shown when it arrives only if its map is still the one on screen.
  engine::Ref<MapSelectionHandler> self(this);
  const std::string scene = map.sceneName();
  picture.LoadAsync([self, scene](content::RemotePicture& loaded) {
    if (!self || !self->m_view) return;
    const MapPtr shown = self->GetShownMap();
    if (!shown || shown->sceneName() != scene) return;
    self->m_view->SetBackgroundSprite(loaded.Sprite());
  });
}

// ---- buying, selecting, riding ----

bool MapSelectionHandler::TryPurchaseCurrentMap() {
  if (!IsShownMapCanBeSelected()) return false;
  const MapPtr map = GetShownMap();
  economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
  int balance = 0;
  if (!coins || !coins->GetCurrency(economy::CurrencyType::Coins, balance) || balance < map->buyPrice()) return false;
  if (!coins->RemoveCurrency(economy::CurrencyType::Coins, map->buyPrice())) return false;
  engine::PlayerPrefs::SetInt(map->sceneName(), 1);
  if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
    economy::PlayerAnalytics::UpdateMapCount(catalogue->mapConfigs());
  }
  economy::PlayerAnalytics::LessMoney(map->sceneName(), map->buyPrice());
  UpdateView();
  m_shown.Invoke(map);
  return true;
}

bool MapSelectionHandler::TrySelectCurrentMap() {
  if (!IsShownMapCanBeSelected()) return false;
  const MapPtr map = GetShownMap();
  const bool rentedNow = map->canBeRented() && MapUtils::IsMapRented(map.get());
  if (map->buyPrice() > 0 && !rentedNow && engine::PlayerPrefs::GetInt(map->sceneName(), 0) <= 0) {
    economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
    if (!coins || !coins->RemoveCurrency(economy::CurrencyType::Coins, map->buyPrice())) return false;
    engine::PlayerPrefs::SetInt(map->sceneName(), 1);
  }
  StoreSelection(m_shownMapIndex);
  return true;
}

void MapSelectionHandler::SelectCurrentMap() {
  if (!IsShownMapCanBeSelected()) return;
  StoreSelection(m_shownMapIndex);
}

void MapSelectionHandler::StoreSelection(int index) {
  const MapPtr map = m_loadedMaps[static_cast<std::size_t>(index)];
  engine::PlayerPrefs::SetString(m_selectedMapPrefsKey, map->sceneName());
  if (economy::GameSession* session = framework::GameContext::GameSession()) {
    if (economy::UserGameDataContainer* choices = session->UserGameDataContainer()) choices->SetMapConfig(map);
  }
  m_selectedMapIndex = index;
  UpdateView();
}

void MapSelectionHandler::LoadSelectedMap() {
  if (m_loadSceneTask) return;
  const MapPtr map = GetSelectedMap();
  if (!map) return;
  m_loadSceneTask = content::SceneLoader::SwitchToScene(map->sceneName(), true);
}

void MapSelectionHandler::OnDestroy() {
  m_previews.clear();
  m_loadedMaps.clear();
}

}  // namespace garage
