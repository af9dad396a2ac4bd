#pragma once
// ShowRewardedOperation: one rewarded-ad request of its owner (the daily quests'
// rewarded slot), whose succeeded, failed or cancelled callback runs once per request:
// succeeded after a watched ad, cancelled for an ad closed before its end, failed when
// no ad could be shown (at once, before ShowRewarded returns, when none is ready). A
// newer request on the same operation forgets the earlier one's callbacks. Its
// handlers are on AdManager's events only while a request runs. Main thread only.
//
//   operation.ShowRewarded([this] { Replace(); }, [] { ShowNoAdMessage(); }, {});

#include <functional>

namespace economy {

class ShowRewardedOperation {
 public:
  using Callback = std::function<void()>;

  ShowRewardedOperation() = default;
  ~ShowRewardedOperation();
  ShowRewardedOperation(const ShowRewardedOperation&) = delete;
  ShowRewardedOperation& operator=(const ShowRewardedOperation&) = delete;

  // An AdManager is registered and has an ad ready.
  static bool IsRewardedReady();
  void ShowRewarded(Callback onSucceed, Callback onFailed, Callback onCancel);

  void SubscribeToRewarded();
  void UnSubscribeFromRewarded();

 private:
  void AdManager_OnRewardedSucceded();
  void AdManager_OnRewardedClosed();
  void AdManager_OnRewardedFailed();
  static void Run(const Callback& callback);

  Callback _onSucceed;
  Callback _onFailed;
  Callback _onCancel;
};

}  // namespace economy
