#pragma once
// The records of the rewarded-ad mediation service (AdMediation): consent answers,
// what it reports of an ad, its start-up configuration, and the scripts tests give it.

#include <string>

namespace platform {

class AdMediationManager;

// The consent dialog's answer.
enum class ConsentStatus : int { Unknown = 0, Accepted = 1, Denied = 2 };
// The player's choice on the sale of data (US privacy).
enum class CcpaStatus : int { Unknown = 0, OptOutSale = 1, OptInSale = 2 };

// What the service reports of one ad when it opens and when its impression counts.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat = "REWARDED";
  std::string networkName;
  std::string creativeIdentifier;
  std::string placement;
  double revenue = 0.0;          // of this impression
  double lifetimeRevenue = 0.0;  // of every impression of this install, this one included
  int impressionDepth = 0;       // impressions of this install, this one included
};

// What the service hands over when a manager has finished its initialisation.
struct MediationConfiguration {
  AdMediationManager* manager = nullptr;
  std::string managerId;
  ConsentStatus consent = ConsentStatus::Unknown;
};

// How a manager's initialisation goes (tests).
enum class InitBehaviour : int {
  CompleteNow = 0,    // completes at the next delivery
  CompleteLater = 1,  // completes when AdMediation::CompletePendingInitializations is called
  Never = 2,          // never completes
  Throw = 3,          // CreateManager throws
};

// The outcome of one show (tests): the callbacks the service makes once the ad has
// been on screen for `seconds` of real time (failures to show come at once).
enum class ShowOutcome : int {
  WatchedThenClosed = 0,    // reward, then close
  ClosedEarly = 1,          // close only
  FailedToShow = 2,         // failure only; the ad never opens
  FailedThenClosed = 3,     // the ad opens, fails, then closes
  ClosedThenCompleted = 4,  // close, then the reward (the reverse order)
  NoCallback = 5,           // the ad goes away without any callback
};

struct ScriptedShow {
  ShowOutcome outcome = ShowOutcome::WatchedThenClosed;
  double seconds = 0.5;
  std::string creativeIdentifier;
  std::string failure = "Ad display failed";
};

}  // namespace platform
