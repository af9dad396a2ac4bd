/*
 * Ties a button to the one ad show it started and pays the reward when that show closes.
 * ShowRewarded keeps the show's number, and the ad manager's events are checked with IsOwnAd, so
 * shows started elsewhere change nothing. A success is only remembered; the close raises
 * rewardedSucceeded and hides the button.
 */
#include "economy/ads/RewardedButton.h"

#include "economy/ads/AdManager.h"
#include "engine/core/GameObject.h"
#include "framework/context/GameContext.h"

namespace economy {

void RewardedButton::Awake() {
  UIButtonBase::Awake();
  _adManager = framework::GameContext::AdManager();
}

void RewardedButton::OnEnable() {
  if (AdManager* ads = _adManager.Get()) {
    ads->rewardedSucceded += engine::Action<>::Bind(this, &RewardedButton::OnRewardedSucceded);
    ads->rewardedFailed += engine::Action<>::Bind(this, &RewardedButton::OnRewardedFailed);
    ads->rewardedClosed += engine::Action<>::Bind(this, &RewardedButton::OnRewardedClosed);
  }
}

void RewardedButton::OnDisable() {
  UIButtonBase::OnDisable();
  if (AdManager* ads = _adManager.Get()) {
    ads->rewardedSucceded -= engine::Action<>::Bind(this, &RewardedButton::OnRewardedSucceded);
    ads->rewardedFailed -= engine::Action<>::Bind(this, &RewardedButton::OnRewardedFailed);
    ads->rewardedClosed -= engine::Action<>::Bind(this, &RewardedButton::OnRewardedClosed);
  }
}

void RewardedButton::ShowRewarded() {
  AdManager* ads = _adManager.Get();
  if (!ads || !ads->IsRewardReady()) return;
  if (ads->ShowRewarded()) {
    _ownShow = ads->ShowId();
    _isRewardedSucceeded = false;
  }
}

bool RewardedButton::IsOwnAd() const {
  const AdManager* ads = _adManager.Get();
  // Show numbers start at 1, so 0 can mean no show. A button that started show 3 stops matching as
  // soon as another caller starts show 4.
  return ads && _ownShow != 0 && ads->ShowId() == _ownShow;
}

void RewardedButton::OnRewardedSucceded() {
  if (IsOwnAd()) _isRewardedSucceeded = true;
}

void RewardedButton::OnRewardedFailed() {
  if (IsOwnAd()) _isRewardedSucceeded = false;
}

void RewardedButton::OnRewardedClosed() {
  if (!IsOwnAd()) return;
  // Cleared before the reward is raised, so a further close no longer counts as this button's and
  // cannot pay again.
  _ownShow = 0;
  if (_isRewardedSucceeded) {
    _isRewardedSucceeded = false;
    rewardedSucceeded.Invoke();
  }
  gameObject()->SetActive(false);
}

}  // namespace economy
