#pragma once
// MapRecordsLoader: the cache of the player's best results per map. Records are
// read lazily (JSON under scene + "_Records", else the older integer keys) and
// written to the store on save; the store is flushed when the app leaves or the
// scene changes.

#include <string>
#include <unordered_map>

#include "driving/maps/MapConfig.h"
#include "framework/data/PrefsBackedCache.h"

namespace driving {

class MapRecordsLoader : public framework::PrefsBackedCache<MapRecordsLoader> {
 public:
  // The cached record, else the stored one, else one made of the older keys (0 when missing).
  void LoadRecords(const std::string& sceneName, MapRecordsSaveData& records);
  void LoadRecords(const MapConfig& config, MapRecordsSaveData& records);
  // Ignores a record without id; otherwise caches it and writes it to the store.
  void SaveRecords(const MapRecordsSaveData& records);
  static int GetValueFromPrefs(const std::string& key);

 private:
  // Keyed by scene name, so two names never share a record.
  std::unordered_map<std::string, MapRecordsSaveData> m_recordsCache;
};

}  // namespace driving
