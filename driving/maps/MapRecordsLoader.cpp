/*
 * Answers a map's best results from a memory cache in front of the preferences store. The first
 * load of a map fills the cache; a save replaces both the cached and the stored record without
 * comparing scores, so callers pass the complete new bests.
 */
#include "driving/maps/MapRecordsLoader.h"

#include "framework/data/JsonData.h"

namespace driving {

void MapRecordsLoader::LoadRecords(const std::string& sceneName, MapRecordsSaveData& records) {
  if (auto it = m_recordsCache.find(sceneName); it != m_recordsCache.end()) {
    records = it->second;
    return;
  }
  const std::string key = MapConfig::GetRecordsPrefsKey(sceneName);
  if (engine::PlayerPrefs::HasKey(key)) {
    records = framework::JsonData::Load<MapRecordsSaveData>(key);
    records.id = sceneName;  // a corrupt record comes back empty; keep it tied to its map
  } else {
    // Results from the older keys are only cached here; the JSON entry is first written by a save.
    records = MapRecordsSaveData(sceneName, GetValueFromPrefs(MapConfig::GetOldMaxScorePrefsKey(sceneName)),
                                 GetValueFromPrefs(MapConfig::GetOldMaxDriftPrefsKey(sceneName)),
                                 GetValueFromPrefs(MapConfig::GetOldMaxSpeedPrefsKey(sceneName)));
  }
  m_recordsCache[sceneName] = records;
}

void MapRecordsLoader::LoadRecords(const MapConfig& config, MapRecordsSaveData& records) {
  LoadRecords(config.sceneName(), records);
}

void MapRecordsLoader::SaveRecords(const MapRecordsSaveData& records) {
  // Without an id, the key would be just "_Records", shared by all such records.
  if (records.id.empty()) return;
  m_recordsCache[records.id] = records;
  framework::JsonData::Save(MapConfig::GetRecordsPrefsKey(records.id), records);
  MarkDirty();
}

int MapRecordsLoader::GetValueFromPrefs(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }

}  // namespace driving
