#pragma once
// InitialMigration (3.1.4 -> 3.1.6): converts the tuning records of older versions
// (CarTuning) into the current ones (CarTuningSaveData, through CarTuningLoader) and
// the older per-map record keys into MapRecordsSaveData (through MapRecordsLoader),
// for every car and map of the catalogue's full lists.
//
// It goes item by item and skips what needs nothing: a car or map that already has a
// current record, a car without older data, and a car whose older text cannot be read
// (logged; its data stays for a later version to mend). So a run that is cut short
// loses nothing, and the next start goes on where it stopped. The older keys stay.

#include "economy/common/LogLevel.h"
#include "economy/migrations/IMigration.h"
#include "engine/core/Component.h"

namespace economy {

class InitialMigration : public engine::Component, public IMigration {
 public:
  LogLevel m_logLevel = LogLevel::Debug;
  MigrationVersion m_versionBefore{3, 1, 4};
  MigrationVersion m_versionAfter{3, 1, 6};

  MigrationVersion VersionBefore() const override { return m_versionBefore; }
  MigrationVersion VersionAfter() const override { return m_versionAfter; }
  engine::Routine Apply() override;
  engine::Routine Revert() override { co_return; }

 private:
  void MigrateCars();
  void MigrateMaps();
  bool Logs(LogLevel level) const { return static_cast<int>(m_logLevel) <= static_cast<int>(level); }
};

}  // namespace economy
