/*
 * Copies legacy car tuning and map records into the current formats, cars first and then maps.
 * Both passes walk a catalogue list, skip items whose current key exists, and hand a newly built
 * record to the matching loader to be saved. That key is the only mark of progress, so no separate
 * list of finished items is kept.
 */
#include "economy/migrations/InitialMigration.h"

#include <algorithm>
#include <exception>

#include "driving/cars/CarTuningSaveData.h"
#include "driving/maps/MapRecordsLoader.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/migrations/CarTuning.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/CarTuningLoader.h"

namespace economy {

namespace {

// Clamps before narrowing: 300 becomes 255 and -1 becomes 0, where a bare cast would wrap 300 to
// 44.
std::uint8_t Stage(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

// Does all its work without suspending. An exception from either pass goes to the awaiting
// applier, which then stores no version.
engine::Routine InitialMigration::Apply() {
  const std::string versions = m_versionBefore.ToString() + " -> " + m_versionAfter.ToString();
  if (Logs(LogLevel::Info)) engine::Debug::LogDebug("Applying Initial Migration " + versions + ".");
  MigrateCars();
  MigrateMaps();
  if (Logs(LogLevel::Info)) engine::Debug::LogDebug("Finished applying Initial Migration " + versions + ".");
  co_return;
}

void InitialMigration::MigrateCars() {
  ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  garage::CarTuningLoader* loader = garage::CarTuningLoader::Instance();
  // Throwing matters here: a plain return would look like success, and the applier would go on to
  // record the version with no car converted.
  if (!catalogue || !loader) throw std::runtime_error("the initial migration needs the catalogue and the tuning loader");
  for (const auto& car : catalogue->carResources()) {
    // With an empty id the legacy key would be the bare postfix, belonging to no car.
    if (!car || car->stringId().empty()) continue;
    const driving::CarConfig& config = car->config();
    // A current record is never overwritten, so a repeated run keeps tuning the player has changed
    // since.
    if (engine::PlayerPrefs::HasKey(config.GetTuningPrefsKey())) continue;
    bool requireDefault = true;
    CarTuning legacy;
    try {
      legacy = CarTuning::Load(car->stringId(), requireDefault);
    } catch (const std::exception& e) {
      // One bad record costs only its own car; the loop goes on with the rest.
      engine::Debug::LogError(std::string("Initial Migration: ") + e.what() + "; the car is left as it is.");
      continue;
    }
    if (requireDefault) continue;

    engine::Color interior;
    // A legacy colour index that the car's config does not resolve falls back to the config's
    // default interior colour.
    if (!config.GetInteriourColor(legacy.selectedIntColor, interior)) interior = config.defaultInteriourColor();
    // The four stages in use (x) come first and the four highest bought (y) after them, both in
    // the order acceleration, braking, top speed, handling. The arguments share a type, so a
    // swapped pair would compile unnoticed.
    driving::CarTuningSaveData record(car->stringId(), "", Stage(legacy.acceleration.x), Stage(legacy.braking.x),
                                      Stage(legacy.topSpeed.x), Stage(legacy.handling.x), Stage(legacy.acceleration.y),
                                      Stage(legacy.braking.y), Stage(legacy.topSpeed.y), Stage(legacy.handling.y),
                                      legacy.bodyColor, engine::Color(0, 0, 0, 0), legacy.wheelsColor, interior);
    loader->SaveTuning(record);
    if (Logs(LogLevel::Debug)) {
      engine::Debug::LogDebug("Successfully updated Car Tuning Data for '" + car->stringId() + "'.");
    }
  }
}

void InitialMigration::MigrateMaps() {
  ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  driving::MapRecordsLoader* loader = driving::MapRecordsLoader::Instance();
  if (!catalogue || !loader) throw std::runtime_error("the initial migration needs the catalogue and the map records");
  for (const auto& map : catalogue->mapConfigs()) {
    if (!map || map->sceneName().empty()) continue;
    if (engine::PlayerPrefs::HasKey(map->GetRecordsPrefsKey())) continue;
    // Absent old keys read as 0, so a map without older records gets a record of zeros and is
    // skipped on later runs.
    driving::MapRecordsSaveData record(map->sceneName(), engine::PlayerPrefs::GetInt(map->GetOldMaxScorePrefsKey(), 0),
                                       engine::PlayerPrefs::GetInt(map->GetOldMaxDriftPrefsKey(), 0),
                                       engine::PlayerPrefs::GetInt(map->GetOldMaxSpeedPrefsKey(), 0));
    loader->SaveRecords(record);
    if (Logs(LogLevel::Debug)) {
      engine::Debug::LogDebug("Successfully updated Map Records Data for '" + map->sceneName() + "'.");
    }
  }
}

}  // namespace economy
