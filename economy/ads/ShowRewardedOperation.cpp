/*
 * Makes one ad request and answers it with one of three callbacks. ShowRewarded drops the earlier
 * request, stores the callbacks, binds the handlers and asks AdManager for the ad; if that is
 * refused, the failure callback runs at once. Each handler unbinds all three before it runs its
 * callback, so the close that follows a success does not also count as a cancel.
 */
#include "economy/ads/ShowRewardedOperation.h"

#include "economy/ads/AdManager.h"

namespace economy {

ShowRewardedOperation::~ShowRewardedOperation() { UnSubscribeFromRewarded(); }

bool ShowRewardedOperation::IsRewardedReady() { return AdManager::HasInstance() && AdManager::Instance()->IsRewardReady(); }

void ShowRewardedOperation::ShowRewarded(Callback onSucceed, Callback onFailed, Callback onCancel) {
  UnSubscribeFromRewarded();
  _onSucceed = std::move(onSucceed);
  _onFailed = std::move(onFailed);
  _onCancel = std::move(onCancel);
  if (IsRewardedReady()) {
    // Bound before the show so that a failure raised inside AdManager's ShowRewarded still reaches
    // this request.
    SubscribeToRewarded();
    if (AdManager::Instance()->ShowRewarded()) return;
    UnSubscribeFromRewarded();
  }
  Run(_onFailed);
}

void ShowRewardedOperation::SubscribeToRewarded() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // Removing first keeps one binding per event when this is called twice in a row.
  UnSubscribeFromRewarded();
  ads->rewardedSucceded += engine::Action<>::Bind(this, &ShowRewardedOperation::AdManager_OnRewardedSucceded);
  ads->rewardedClosed += engine::Action<>::Bind(this, &ShowRewardedOperation::AdManager_OnRewardedClosed);
  ads->rewardedFailed += engine::Action<>::Bind(this, &ShowRewardedOperation::AdManager_OnRewardedFailed);
}

void ShowRewardedOperation::UnSubscribeFromRewarded() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  ads->rewardedSucceded -= engine::Action<>::Bind(this, &ShowRewardedOperation::AdManager_OnRewardedSucceded);
  ads->rewardedClosed -= engine::Action<>::Bind(this, &ShowRewardedOperation::AdManager_OnRewardedClosed);
  ads->rewardedFailed -= engine::Action<>::Bind(this, &ShowRewardedOperation::AdManager_OnRewardedFailed);
}

void ShowRewardedOperation::AdManager_OnRewardedSucceded() {
  UnSubscribeFromRewarded();
  Run(_onSucceed);
}

void ShowRewardedOperation::AdManager_OnRewardedClosed() {
  UnSubscribeFromRewarded();
  Run(_onCancel);
}

void ShowRewardedOperation::AdManager_OnRewardedFailed() {
  UnSubscribeFromRewarded();
  Run(_onFailed);
}

void ShowRewardedOperation::Run(const Callback& callback) {
  if (callback) {
    // Without the copy, a new request would assign over the function object while it runs and
    // destroy the captures it is using.
    Callback copy = callback;  // the callback may start a new request
    copy();
  }
}

}  // namespace economy
