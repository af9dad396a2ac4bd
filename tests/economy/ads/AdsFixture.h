#pragma once
// The rewarded ads as the game runs them: a systems object with the context and the ad
// manager on a headless engine whose pause follows the application, the mediation
// stand-in configured for one manager, and helpers to script and watch shows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ads/AdManager.h"
#include "economy/ads/RewardedButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMediationManager.h"

namespace economy::test {

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    platform::PlatformSettings settings;
    settings.ads.managerIds = {"test-rewarded-manager"};
    settings.ads.rewardedSeconds = 2.0;
    settings.ads.networkName = "TestNetwork";
    settings.ads.impressionRevenue = 0.02;
    platform::PlatformSettings::Set(settings);
    framework::PauseManager::StaticAwake();
  }

  // The systems object with the context and the ad manager, started (and initialised
  // unless the service is told otherwise).
  AdManager* StartAds() {
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    {
      engine::AwakeBatch batch;
      auto* context = systems->AddComponent<framework::GameContext>();
      context->adManager = systems->AddComponent<AdManager>();
    }
    t.Step(2);  // Start, then the service's initialisation notice
    return AdManager::Instance();
  }

  // A rewarded button counting its payments.
  RewardedButton* AddButton(const char* name, int* paid) {
    engine::RectTransform* rect = engine::RectTransform::Create(name);
    engine::AwakeBatch batch;
    rect->gameObject()->AddComponent<engine::Button>();
    auto* button = rect->gameObject()->AddComponent<RewardedButton>();
    button->rewardedSucceeded += [paid] { ++*paid; };
    return button;
  }

  // Records the ad manager's events as letters: S succeeded, C closed, F failed.
  void Record(AdManager* ads) {
    ads->rewardedSucceded += [this] { events += "S"; };
    ads->rewardedClosed += [this] { events += "C"; };
    ads->rewardedFailed += [this] { events += "F"; };
  }

  // Steps until the show and everything after it (a late reward, a silent ad) is over.
  void FinishShow(AdManager* ads) {
    t.StepUntil([&] { return !platform::AdMediation::IsShowingAd(); }, 600);
    t.StepUntil([&] { return !ads->IsRewardedPlaying(); }, 600);
    t.StepSeconds(ads->m_noAnswerSeconds + ads->m_lateRewardSeconds + 0.5);
  }

  engine::test::TestEngine t;
  std::string events;
};

}  // namespace economy::test
