#pragma once
// ResourceProvider: the catalogue of cars and maps, a component of the persistent
// systems object reached through GameContext::ResourceProvider. It holds the full
// lists the game ships (in shipping order) and the lists offered to the player
// ("available", in display order), and finds cars and maps by id.
//
// Its remote filter (InitializeRemoteData) narrows and reorders the available lists
// and reads the rent options from three remote configuration texts; it runs on every
// answer of the remote configuration provider (and at start when that provider has
// answered already, or when there is none), each run rebuilding the available lists
// from the full ones. A car or map the player owns or rents is never filtered out.
// ApplyRemoteCarPrices / ApplyRemoteMapPrices put remote prices on the shipped
// entries (the remote data loaders call them with their lists).

#include <memory>
#include <string>
#include <vector>

#include "driving/cars/CarResource.h"
#include "driving/maps/MapConfig.h"
#include "economy/currency/ServiceInitState.h"
#include "economy/remoteconfig/RemoteDataList.h"
#include "economy/remoteconfig/RemoteRentOptions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/data/JsonRecord.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace economy {

class RemoteConfigProvider;

class ResourceProvider : public engine::Behaviour {
 public:
  using CarList = std::vector<std::shared_ptr<driving::CarResource>>;
  using MapList = std::vector<std::shared_ptr<driving::MapConfig>>;

  std::string m_remoteCarDataKey = "remoteCarDataList";
  std::string m_remoteMapDatakey = "remoteMapDataList";
  std::string m_remoteRentDataKey = "rentOptions";
  CarList m_carResources;
  MapList m_mapConfigs;

  // Fills the keys and the full lists from a catalogue data asset:
  // {"m_carList":"CarLists/Default","m_maps":["Lakeside",...],"m_remoteCarDataKey":...}.
  // False (logged) when the asset is missing or unreadable.
  bool LoadCatalogue(const std::string& assetPath);

  const CarList& carResources() const { return m_carResources; }
  const MapList& mapConfigs() const { return m_mapConfigs; }
  const CarList& availableCarResources() const { return m_availableCarResources; }
  const MapList& availableMapConfigs() const { return m_availableMapConfigs; }
  const RemoteRentOptions& rentOptions() const { return m_remoteRentOptions; }
  ServiceInitState serviceState() const { return m_initializationState; }

  // The first entry of the full list with that id (hash, or id confirmed by text); null
  // when there is none. Empty slots are skipped.
  std::shared_ptr<driving::CarResource> GetCarResource(int hashId) const;
  std::shared_ptr<driving::CarResource> GetCarResource(const std::string& id) const;
  std::shared_ptr<driving::MapConfig> GetMapConfig(int hashId) const;
  std::shared_ptr<driving::MapConfig> GetMapConfig(const std::string& id) const;

  // Replaces the full and the available car list (remote prices applied to them).
  void SetCarList(CarList carResources);

  // The remote configuration's fetch answer: runs the remote filter.
  void RemoteConfigFetchCompleted(const platform::ConfigResponse& response);
  void InitializeRemoteData();

  // Remote prices above 0 replace the shipped ones of the named cars and maps; kept for
  // car lists set later.
  void ApplyRemoteCarPrices(const RemoteCarDataList& list);
  void ApplyRemoteMapPrices(const RemoteMapDataList& list);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeAvailableCars(const std::string& text);
  void InitializeAvailableMaps(const std::string& text);
  void InitializeRentOptions(const std::string& text);
  std::string RemoteText(const std::string& key) const;
  void ApplyCarPrices(const CarList& cars) const;

  CarList m_availableCarResources;
  MapList m_availableMapConfigs;
  bool m_availableCarsSet = false;
  RemoteRentOptions m_remoteRentOptions = RemoteRentOptions::Default();
  ServiceInitState m_initializationState = ServiceInitState::Uninitialized;
  RemoteCarDataList m_remoteCarPrices;
  engine::Ref<RemoteConfigProvider> m_provider;
};

// The catalogue data asset.
struct ContentCatalogueData {
  std::string m_remoteCarDataKey = "remoteCarDataList";
  std::string m_remoteMapDatakey = "remoteMapDataList";
  std::string m_remoteRentDataKey = "rentOptions";
  std::string m_carList;
  std::vector<std::string> m_maps;
};
JSON_RECORD(ContentCatalogueData, m_remoteCarDataKey, m_remoteMapDatakey, m_remoteRentDataKey, m_carList, m_maps)

}  // namespace economy
