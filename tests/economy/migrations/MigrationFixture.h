#pragma once
// Save migration tests: the legacy saves made by tools/legacysaves (in data/ beside
// this file) laid into a data folder, and the systems a start builds for the
// migration: the locator, the catalogue of the shipped cars and maps, the tuning and
// map-record loaders, the initial migration and the applier.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driving/maps/MapRecordsLoader.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/migrations/InitialMigration.h"
#include "economy/migrations/MigrationApplier.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/CarTuningLoader.h"

namespace economy::test {

inline std::filesystem::path LegacyFixtures() {
  return std::filesystem::path(LANESHIFT_SOURCE_DIR) / "tests" / "economy" / "migrations" / "data";
}

// Copies the legacy tuning files into the data folder and writes the legacy keys into
// the open preference store (saved).
inline void LayLegacySaves(const std::filesystem::path& dataFolder) {
  for (const char* file : {"muscle.json", "rally.json"}) {
    std::filesystem::copy_file(LegacyFixtures() / file, dataFolder / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::ifstream in(LegacyFixtures() / "prefs.json");
  auto prefs = nlohmann::json::parse(in);
  for (const auto& [key, value] : prefs.items()) {
    if (value.is_string()) {
      engine::PlayerPrefs::SetString(key, value.get<std::string>());
    } else {
      engine::PlayerPrefs::SetInt(key, value.get<int>());
    }
  }
  engine::PlayerPrefs::Save();
}

struct MigrationSystems {
  MigrationApplier* applier = nullptr;
  InitialMigration* initial = nullptr;
  ResourceProvider* catalogue = nullptr;
};

inline MigrationSystems MakeMigrationSystems() {
  engine::AwakeBatch batch;
  MigrationSystems made;
  auto* systems = engine::GameObject::Create("[BOOT] Systems");
  auto* context = systems->AddComponent<framework::GameContext>();
  systems->AddComponent<garage::CarTuningLoader>();
  systems->AddComponent<driving::MapRecordsLoader>();
  made.catalogue = systems->AddComponent<ResourceProvider>();
  made.catalogue->LoadCatalogue("Catalogue");
  context->resourceProvider = made.catalogue;
  made.initial = systems->AddComponent<InitialMigration>();
  made.applier = systems->AddComponent<MigrationApplier>();
  made.applier->m_migrations = {framework::EngineObjectReference<IMigration>(made.initial)};
  return made;
}

}  // namespace economy::test
