#pragma once
// IMigrationPart and IMigration: a conversion of stored data from an older version of
// the game, run once by MigrationApplier. Apply and Revert are routines the applier
// waits for; VersionAfter orders the migrations (MigrationComparer).

#include "economy/migrations/MigrationVersion.h"
#include "engine/core/Routine.h"

namespace economy {

class IMigrationPart {
 public:
  virtual ~IMigrationPart() = default;
  virtual engine::Routine Apply() = 0;
  virtual engine::Routine Revert() = 0;
};

class IMigration : public IMigrationPart {
 public:
  virtual MigrationVersion VersionBefore() const = 0;
  virtual MigrationVersion VersionAfter() const = 0;
};

// Orders migrations by VersionAfter, ascending.
struct MigrationComparer {
  static int Compare(const IMigration& a, const IMigration& b) {
    auto order = a.VersionAfter() <=> b.VersionAfter();
    return order > 0 ? 1 : order < 0 ? -1 : 0;
  }
  bool operator()(const IMigration* a, const IMigration* b) const { return Compare(*a, *b) < 0; }
};

}  // namespace economy
