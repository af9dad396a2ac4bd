#pragma once
// CarTuningLoader: the one place that reads and writes per-car tuning records.
// Load order: the cache, else the stored JSON under id + "_TuningData", else a
// fresh default record (which is cached but not written). Records are values: a
// caller's changes reach the cache and the store only through SaveTuning.

#include <string>
#include <unordered_map>

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarTuningSaveData.h"
#include "framework/data/PrefsBackedCache.h"

namespace garage {

class CarTuningLoader : public framework::PrefsBackedCache<CarTuningLoader> {
 public:
  void LoadTuning(const driving::CarConfig& config, driving::CarTuningSaveData& record);
  // Ignored when the record has no id.
  void SaveTuning(const driving::CarTuningSaveData& record);

  // The record a car starts with: its default skin, no upgrades, its default colours.
  static driving::CarTuningSaveData DefaultRecord(const driving::CarConfig& config);

 private:
  // Keyed by car id, so two ids never share a record.
  std::unordered_map<std::string, driving::CarTuningSaveData> m_tuningCache;
};

}  // namespace garage
