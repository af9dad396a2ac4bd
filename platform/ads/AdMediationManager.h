#pragma once
// AdMediationManager: one manager of the ad mediation service (see AdMediation), made
// by AdMediation::CreateManager. Its events are raised where the service delivers its
// callbacks; subscribe on the main thread before anything is shown.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "platform/ads/AdInfo.h"

namespace platform {

class AdMediationManager : public std::enable_shared_from_this<AdMediationManager> {
 public:
  engine::Event<const MediationConfiguration&> initializationCompleted;
  engine::Event<const AdInfo&> rewardedOpening;
  engine::Event<const AdInfo&> rewardedImpression;
  engine::Event<> rewardedCompleted;  // the reward is earned
  engine::Event<> rewardedClosed;
  engine::Event<const std::string&> rewardedFailed;  // with the service's error text

  const std::string& ManagerId() const { return managerId_; }
  // The network options the manager was built with, in order.
  const std::vector<std::pair<std::string, std::string>>& Options() const { return options_; }
  // The option's value; empty when it was not given.
  std::string Option(const std::string& name) const;

  // Starts the initialisation; initializationCompleted follows as the service's start-up
  // behaviour says. Throws std::runtime_error when a test scripted a failing start.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // A rewarded ad is loaded and nothing is showing.
  bool IsRewardedReady() const;
  // Shows the loaded rewarded ad; without one the failure callback follows.
  void ShowRewarded(const std::string& placement = {});

  AdMediationManager(std::string managerId, std::vector<std::pair<std::string, std::string>> options);

 private:
  friend class AdMediation;
  void CompleteInitialization();

  std::string managerId_;
  std::vector<std::pair<std::string, std::string>> options_;
  bool initialized_ = false;
  bool initializing_ = false;
};

}  // namespace platform
