/*
 * Runs the pending migrations in one routine and tracks two versions: the stored one decides what
 * is skipped, and the reached one is written once, after the loop.
 */
#include "economy/migrations/MigrationApplier.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace economy {

void MigrationApplier::Awake() { StartRoutine(Run()); }

engine::Routine MigrationApplier::Run() {
  // Also when an exception ends the run (the routine's frame goes then).
  struct DoneOnExit {
    // Shares ownership of the flag, so setting it stays valid even if the component is destroyed
    // before the routine's frame.
    std::shared_ptr<bool> done;
    ~DoneOnExit() { *done = true; }
  } doneOnExit{m_done};

  if (m_migrations.empty()) co_return;
  const MigrationVersion current = MigrationVersion::Parse(engine::Application::Version());

  std::vector<IMigration*> migrations;
  for (const auto& reference : m_migrations) {
    if (IMigration* migration = reference.TypedObject()) migrations.push_back(migration);
  }
  std::stable_sort(migrations.begin(), migrations.end(), MigrationComparer{});

  std::optional<MigrationVersion> stored;
  if (engine::PlayerPrefs::HasKey(m_migrationVersionKey)) {
    MigrationVersion read;
    // Text that does not parse counts as no stored version, so no migration is skipped on its
    // account.
    if (MigrationVersion::TryParse(engine::PlayerPrefs::GetString(m_migrationVersionKey), read)) stored = read;
  }
  engine::Debug::LogDebug("Migration Version: " + (stored ? stored->ToString() : std::string()));

  std::optional<MigrationVersion> reached = stored;
  for (IMigration* migration : migrations) {
    const MigrationVersion after = migration->VersionAfter();
    if (stored && after <= *stored) continue;
    // With 3.1.4 stored, app 3.1.5 and a migration to 3.1.6, the loop stops and 3.1.5 is stored;
    // once the app is 3.1.6 the migration is above the stored version and runs.
    if (after > current) {
      reached = current;
      break;
    }
    co_await migration->Apply();
    reached = after;
  }
  if (!reached) co_return;
  engine::PlayerPrefs::SetString(m_migrationVersionKey, reached->ToString());
  engine::PlayerPrefs::Save();
}

}  // namespace economy
