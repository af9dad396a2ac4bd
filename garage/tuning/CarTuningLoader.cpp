/*
 * Supplies and stores a car's tuning record, with m_tuningCache in front of the saved text.
 * LoadTuning fills both the caller's record and the cache; SaveTuning updates the cache, writes
 * the JSON and marks the store dirty.
 */
#include "garage/tuning/CarTuningLoader.h"

#include "framework/data/JsonData.h"

namespace garage {

driving::CarTuningSaveData CarTuningLoader::DefaultRecord(const driving::CarConfig& config) {
  return driving::CarTuningSaveData(config.stringId(), config.defaultSkinId(), 0, 0, 0, 0, 0, 0, 0, 0,
                                    config.defaultPaintColor(), config.defaultAttenuationColor(),
                                    config.defaultWheelPaintColor(), config.defaultInteriourColor());
}

void CarTuningLoader::LoadTuning(const driving::CarConfig& config, driving::CarTuningSaveData& record) {
  const std::string& id = config.stringId();
  if (auto it = m_tuningCache.find(id); it != m_tuningCache.end()) {
    record = it->second;
    return;
  }
  const std::string key = config.GetTuningPrefsKey();
  const std::string text = engine::PlayerPrefs::GetString(key);
  driving::CarTuningSaveData stored;
  if (!text.empty() && framework::JsonData::TryGetCustomParam(text, stored)) {
    // SaveTuning derives its key from record.id, so the id is forced to this car's, whatever the
    // stored text says.
    stored.id = id;
    record = stored;
  } else {
    if (!text.empty()) {
      engine::Debug::LogError(engine::Str("CarTuningLoader: the tuning record of '", id, "' is corrupt; using the car's defaults"));
    }
    record = DefaultRecord(config);
  }
  // Defaults are cached as well, so a corrupt text is logged on the first load, not on later ones
  // served by the cache.
  m_tuningCache[id] = record;
}

void CarTuningLoader::SaveTuning(const driving::CarTuningSaveData& record) {
  if (record.id.empty()) return;
  m_tuningCache[record.id] = record;
  framework::JsonData::Save(driving::CarConfig::GetTuningPrefsKey(record.id), record);
  MarkDirty();
}

}  // namespace garage
