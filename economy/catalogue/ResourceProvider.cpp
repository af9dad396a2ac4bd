/*
 * Keeps the full car and map lists apart from the offered ones and derives the second from the
 * first. LoadCatalogue fills the full lists, Awake offers the maps unfiltered and subscribes to
 * the remote configuration provider, and Start offers the cars and runs the filter at once when
 * there is no answer to wait for. A filter run fetches three texts by key, sorts the remote
 * entries and rearranges a working copy, which replaces the offered list at the very end. The
 * lists hold shared pointers, so a price put on an entry shows in both.
 */
#include "economy/catalogue/ResourceProvider.h"

#include <algorithm>
#include <exception>

#include "driving/cars/CarIds.h"
#include "driving/cars/CarUtils.h"
#include "economy/catalogue/CarResourceListSO.h"
#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "economy/remoteconfig/RemoteJson.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"

namespace economy {

namespace {

using CarPtr = std::shared_ptr<driving::CarResource>;
using MapPtr = std::shared_ptr<driving::MapConfig>;

bool Owned(const driving::CarResource& car) {
  return driving::CarUtils::IsCarPurchased(&car.config()) || driving::CarUtils::IsCarRented(&car.config());
}
bool Owned(const driving::MapConfig& map) {
  return driving::MapUtils::IsMapPurchased(&map) || driving::MapUtils::IsMapRented(&map);
}

// The hash rules out other ids cheaply; the text comparison is still needed because two different
// ids can share a hash.
bool Matches(const driving::CarResource& car, const RemoteItemData& entry) {
  return car.m_idHash == driving::StringToId(entry.id) && car.m_id == entry.id;
}
bool Matches(const driving::MapConfig& map, const RemoteItemData& entry) {
  return map.m_idHash == driving::MapConfig::StringToId(entry.id) && map.m_sceneName == entry.id;
}

// Runs one step of the filter; an exception is logged as an error and the next step runs.
template <typename F>
void Guarded(F&& step) {
  // Each step assigns its result as its last action, so one that throws leaves the previous list
  // or rent options in place.
  try {
    step();
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
  } catch (...) {
    engine::Debug::LogError("an unknown error in the catalogue's remote filter");
  }
}

// The placement of one available entry found at p: order 0 stays, above 0 goes to the
// end, below 0 goes to the front counter's place (which moves on).
template <typename T>
void Place(std::vector<T>& list, std::size_t p, int order, std::size_t& front) {
  // With A, B, C, D listed and front at 0, C with order -2 gives C, A, B, D and front 1; D with
  // order -1 then goes in at 1, giving C, D, A, B. Without the moving counter D would land ahead
  // of C, reversing the remote order.
  if (order == 0) return;
  // The pointer is copied out first because erase destroys the slot it sits in.
  T item = list[p];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
  if (order > 0) {
    list.push_back(std::move(item));
  } else {
    // The erase has just made the list one shorter, so the bound keeps the insertion point from
    // passing its end.
    std::size_t at = std::min(front, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    ++front;
  }
}

// An unavailable entry found at p drops out unless the player owns or rents it.
template <typename T>
void Drop(std::vector<T>& list, std::size_t p, std::size_t& front) {
  if (Owned(*list[p])) return;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
  // Removing an item from the front block shifts the block's end one place left; the counter
  // follows, or the next front item would land one place too late.
  if (p < front) --front;
}

// The placement pass over the remote entries in their sorted order: each entry's item is
// searched in the working list; one that is not there is logged with `unmatched`.
template <typename List, typename Remote>
void PlaceByRemoteOrder(List& working, const Remote& remote, const char* unmatched) {
  std::size_t front = 0;
  for (const auto& entry : remote) {
    if (entry.id.empty()) continue;
    // Searched anew for each entry because earlier placements and drops shift the positions.
    // Matches takes a reference, so the list must hold no null; both callers leave nulls out when
    // they build it.
    auto found = std::find_if(working.begin(), working.end(), [&](const auto& item) { return Matches(*item, entry); });
    if (found == working.end()) {
      engine::Debug::LogError(std::string(unmatched) + entry.id + "'.");
      continue;
    }
    auto p = static_cast<std::size_t>(found - working.begin());
    if (!entry.available) {
      Drop(working, p, front);
    } else {
      Place(working, p, entry.order, front);
    }
  }
}

}  // namespace

// Only the full lists and the keys change here; the offered lists pick them up in Awake, in Start
// or on the next filter run.
bool ResourceProvider::LoadCatalogue(const std::string& assetPath) {
  auto data = engine::Resources::Load<ContentCatalogueData>(assetPath);
  if (!data) {
    engine::Debug::LogError(engine::Str("ResourceProvider: the catalogue '", assetPath, "' is missing or unreadable"));
    return false;
  }
  m_remoteCarDataKey = data->m_remoteCarDataKey;
  m_remoteMapDatakey = data->m_remoteMapDatakey;
  m_remoteRentDataKey = data->m_remoteRentDataKey;
  m_carResources.clear();
  // A car list that cannot be loaded leaves the cars empty, yet the call still answers true: false
  // is kept for the catalogue asset itself.
  if (auto cars = CarResourceListSO::Load(data->m_carList)) m_carResources = cars->carResources();
  m_mapConfigs.clear();
  for (const std::string& scene : data->m_maps) {
    if (auto map = driving::MapConfig::Load(scene)) {
      m_mapConfigs.push_back(std::move(map));
    } else {
      engine::Debug::LogError(engine::Str("ResourceProvider: there is no map '", scene, "'"));
    }
  }
  return true;
}

// A hash alone cannot tell colliding ids apart, so the first car with it wins; the overload taking
// the text compares both.
std::shared_ptr<driving::CarResource> ResourceProvider::GetCarResource(int hashId) const {
  for (const auto& car : m_carResources) {
    if (car && car->m_idHash == hashId) return car;
  }
  return nullptr;
}

std::shared_ptr<driving::CarResource> ResourceProvider::GetCarResource(const std::string& id) const {
  int hash = driving::StringToId(id);
  for (const auto& car : m_carResources) {
    if (car && car->m_idHash == hash && car->m_id == id) return car;
  }
  return nullptr;
}

std::shared_ptr<driving::MapConfig> ResourceProvider::GetMapConfig(int hashId) const {
  for (const auto& map : m_mapConfigs) {
    if (map && map->m_idHash == hashId) return map;
  }
  return nullptr;
}

std::shared_ptr<driving::MapConfig> ResourceProvider::GetMapConfig(const std::string& id) const {
  int hash = driving::MapConfig::StringToId(id);
  for (const auto& map : m_mapConfigs) {
    if (map && map->m_idHash == hash && map->m_sceneName == id) return map;
  }
  return nullptr;
}

// Takes the list by value, so it can be copied into the full list and then moved into the offered
// one. Nothing is filtered here: the next filter run narrows the offered list again.
void ResourceProvider::SetCarList(CarList carResources) {
  ApplyCarPrices(carResources);
  m_carResources = carResources;
  m_availableCarResources = std::move(carResources);
  m_availableCarsSet = true;
}

void ResourceProvider::Awake() {
  m_availableMapConfigs = m_mapConfigs;
  m_initializationState = ServiceInitState::Initializing;
  // A catalogue without remote configuration is offered unfiltered; no error for it.
  if (framework::GameContext* context = framework::GameContext::Instance()) m_provider = context->remoteConfigProvider;
  if (RemoteConfigProvider* provider = m_provider.Get()) {
    provider->fetchCompleted += engine::Action<const platform::ConfigResponse&>::Bind(
        this, &ResourceProvider::RemoteConfigFetchCompleted);
  }
}

void ResourceProvider::Start() {
  if (!m_availableCarsSet) {
    m_availableCarResources = m_carResources;
    m_availableCarsSet = true;
  }
  // Nothing will answer, or the answer came before this provider woke.
  RemoteConfigProvider* provider = m_provider.Get();
  // Otherwise the event bound in Awake runs the filter later. Without a provider RemoteText gives
  // empty texts, so the shipped defaults apply: enabled or owned cars, all non-null maps and the
  // default rent options.
  if (!provider || provider->serviceState() == ServiceInitState::Initialized) InitializeRemoteData();
}

void ResourceProvider::OnDestroy() {
  if (RemoteConfigProvider* provider = m_provider.Get()) {
    // Must name the same object and method as the binding in Awake, or the subscription stays and
    // the provider could call a destroyed component.
    provider->fetchCompleted -= engine::Action<const platform::ConfigResponse&>::Bind(
        this, &ResourceProvider::RemoteConfigFetchCompleted);
  }
  m_provider.Reset();
}

// The response itself is not read; the filter asks the provider for its texts by key.
void ResourceProvider::RemoteConfigFetchCompleted(const platform::ConfigResponse&) { InitializeRemoteData(); }

std::string ResourceProvider::RemoteText(const std::string& key) const {
  RemoteConfigProvider* provider = m_provider.Get();
  return provider ? provider->GetJson(key) : std::string();
}

void ResourceProvider::InitializeRemoteData() {
  Guarded([&] { InitializeAvailableCars(RemoteText(m_remoteCarDataKey)); });
  Guarded([&] { InitializeAvailableMaps(RemoteText(m_remoteMapDatakey)); });
  Guarded([&] { InitializeRentOptions(RemoteText(m_remoteRentDataKey)); });
  // Reached even when a step failed, since Guarded lets no exception through; the state says that
  // the filter ran, not that each text was readable.
  m_initializationState = ServiceInitState::Initialized;
}

void ResourceProvider::InitializeAvailableCars(const std::string& text) {
  if (text.empty()) {
    CarList available;
    for (const auto& car : m_carResources) {
      if (car && (car->m_enabledByDefault || Owned(*car))) available.push_back(car);
    }
    m_availableCarResources = std::move(available);
    return;
  }
  auto remote = RemoteJson::ParseObject(text).get<RemoteCarDataList>();
  // The pass below walks the entries in this order, so sorting has to come before placement.
  if (!remote.m_sorted) remote.Sort(false);

  // Pass 1: what remote configuration offers, what ships enabled, and what the player has.
  CarList working;
  for (std::size_t position = 0; position < m_carResources.size(); ++position) {
    const CarPtr& car = m_carResources[position];
    if (!car) {
      engine::Debug::LogWarning(engine::Str("Car Resource at position ", position,
                                            " is null. Consider setting its value or removing it."));
      continue;
    }
    auto entry = std::find_if(remote.begin(), remote.end(), [&](const RemoteCarData& e) { return Matches(*car, e); });
    // A remote entry overrides m_enabledByDefault both ways: an enabled car with available false
    // is left out unless owned or rented, and a disabled one with available true is offered.
    bool keep = entry != remote.end() ? entry->available || Owned(*car) : car->m_enabledByDefault || Owned(*car);
    if (keep) working.push_back(car);
  }

  // Pass 2: placement.
  PlaceByRemoteOrder(working, remote, "Found RemoteCarData that does not match any Car Resource. Id: '");
  m_availableCarResources = std::move(working);
}

// Maps have no enabled flag to check, so each non-null map starts in the list and only an
// unavailable remote entry can take it out.
void ResourceProvider::InitializeAvailableMaps(const std::string& text) {
  MapList working;
  for (std::size_t position = 0; position < m_mapConfigs.size(); ++position) {
    if (m_mapConfigs[position]) {
      working.push_back(m_mapConfigs[position]);
    } else {
      engine::Debug::LogWarning(engine::Str("Map Config at position ", position,
                                            " is null. Consider setting its value or removing it."));
    }
  }
  if (text.empty()) {
    m_availableMapConfigs = std::move(working);
    return;
  }
  auto remote = RemoteJson::ParseObject(text).get<RemoteMapDataList>();
  if (!remote.m_sorted) remote.Sort(false);

  PlaceByRemoteOrder(working, remote, "Found RemoteMapData that does not match any Map Config. Id: '");
  m_availableMapConfigs = std::move(working);
}

void ResourceProvider::InitializeRentOptions(const std::string& text) {
  m_remoteRentOptions =
      text.empty() ? RemoteRentOptions::Default() : RemoteJson::ParseObject(text).get<RemoteRentOptions>();
}

void ResourceProvider::ApplyCarPrices(const CarList& cars) const {
  for (const RemoteCarData& entry : m_remoteCarPrices) {
    for (const auto& car : cars) {
      if (!car || !Matches(*car, entry)) continue;
      // A price of 0 or less means no change; the test also keeps the cast from turning a negative
      // number into a huge unsigned price.
      if (entry.buyPrice > 0) car->config().SetBuyPrice(static_cast<unsigned>(entry.buyPrice));
      if (entry.rentPrice > 0) car->config().SetRentPrice(static_cast<unsigned>(entry.rentPrice));
    }
  }
}

void ResourceProvider::ApplyRemoteCarPrices(const RemoteCarDataList& list) {
  // The new list replaces the stored one, and SetCarList applies it to the cars it is given.
  m_remoteCarPrices = list;
  ApplyCarPrices(m_carResources);
}

// Unlike the car prices these are not stored, so they reach only the maps in the full list at the
// time of the call.
void ResourceProvider::ApplyRemoteMapPrices(const RemoteMapDataList& list) {
  for (const RemoteMapData& entry : list) {
    for (const auto& map : m_mapConfigs) {
      if (!map || !Matches(*map, entry)) continue;
      if (entry.buyPrice > 0) map->SetBuyPrice(entry.buyPrice);
      if (entry.rentPrice > 0) map->SetRentPrice(entry.rentPrice);
    }
  }
}

}  // namespace economy
