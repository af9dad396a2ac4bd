#pragma once
// ApplicationRaterProvider: the game's one prompt to rate it. When it starts, a player
// who has never been asked (ReviewModuleLauchCount 0) and who has played on more than
// one day, for more than 7 minutes last session, or on at least 10 launches gets the
// store's review flow, and the count goes up so it never comes again; the progress
// record saves it with its own saves.

#include "engine/core/Behaviour.h"

namespace economy {

class ApplicationRaterProvider : public engine::Behaviour {
 public:
  static constexpr int kDaysNeeded = 1;             // more than this many days
  static constexpr double kSessionSecondsNeeded = 420.0;  // more than this last session
  static constexpr int kLaunchesNeeded = 10;        // at least this many launches

  void Start() override;
};

}  // namespace economy
