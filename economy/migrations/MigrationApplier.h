#pragma once
// MigrationApplier: converts stored data of older versions once, at start-up. When it
// wakes it sorts its migrations by the version they lead to, runs (one after another)
// those above the version stored under "migration_version" and not above the app's
// version, and stores the version reached. A migration newer than the app waits for an
// app update (the app's version is stored meanwhile). An exception in a migration or
// an app version that does not parse ends the run with nothing stored, so the next
// start tries again.

#include <memory>
#include <string>
#include <vector>

#include "economy/migrations/IMigration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "framework/utils/EngineObjectReference.h"

namespace economy {

class MigrationApplier : public engine::Behaviour {
 public:
  std::vector<framework::EngineObjectReference<IMigration>> m_migrations;
  std::string m_migrationVersionKey = "migration_version";

  // The run ended (with or without storing a version).
  bool IsDone() const { return *m_done; }

  void Awake() override;

 private:
  engine::Routine Run();

  std::shared_ptr<bool> m_done = std::make_shared<bool>(false);
};

}  // namespace economy
