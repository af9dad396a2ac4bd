#pragma once
// RewardedButton: a button that offers a rewarded video ad. A tap shows the ad when
// one is ready (nothing happens otherwise); once the ad this button started has been
// watched and closed, rewardedSucceeded is raised (the scene binds the reward to it)
// and the button hides itself. It hides after every close of its own ad, paid or
// not. Ads started elsewhere (another button, the garage) leave it alone, so only the
// button that started an ad pays for it, once.
//
// It follows the ad manager's events while it is enabled.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace economy {

class AdManager;

class RewardedButton : public garage::UIButtonBase {
 public:
  engine::Event<> rewardedSucceeded;
  // Declared for the scene's bindings; never raised.
  engine::Event<> rewardedClosed;
  engine::Event<> rewardedFailed;

  // The tap: shows the ad when one is ready.
  void ShowRewarded();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ButtonPressed() override { ShowRewarded(); }

 private:
  bool IsOwnAd() const;
  void OnRewardedSucceded();
  void OnRewardedFailed();
  void OnRewardedClosed();

  bool _isRewardedSucceeded = false;
  int _ownShow = 0;  // the ad manager's number of the show this button started
  engine::Ref<AdManager> _adManager;
};

}  // namespace economy
