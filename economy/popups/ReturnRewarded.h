#pragma once
// ReturnRewarded: the return reward, after the daily login reward in the menu's
// start-up dialog queue. When the game starts again after a ride that earned coins,
// the dialog shows that ride's coins, top speed and best drift beside the map's
// records, and offers twice the coins once more for a watched rewarded ad.
//
// The remote switch "LAST_RACE_REWARD_ANDROID" (off when absent) turns the offer off.
// Later menu visits in the same run close the dialog at once and keep the stored
// result for the next start. Every other close deletes it (declined, paid, switch off,
// no valid result), as does the ride's own coin doubling, so a ride's coins are
// doubled by an ad at most once.
//
// While it shows, the main panel slides down into place on real time and then the
// two score boxes slide in from the sides.

#include <optional>
#include <string>

#include "economy/popups/LastResult.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "garage/menu/IDialog.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace economy {

class RewardedButton;

class ReturnRewarded : public engine::Behaviour, public garage::IDialog {
 public:
  static constexpr const char* RemoteLastRaceRewardAndroid = "LAST_RACE_REWARD_ANDROID";
  static constexpr const char* RemoteLastRaceRewardIOS = "LAST_RACE_REWARD_IOS";
  static constexpr const char* LastRaceResult = LastResult::PrefsKey;

  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<RewardedButton> rewardedButton;
  engine::Ref<engine::RectTransform> mainPanel;
  engine::Ref<engine::RectTransform> rightScoreTransform;
  engine::Ref<engine::RectTransform> leftScoreTransform;
  engine::Ref<engine::Text> coinsLable;
  engine::Ref<engine::Text> maxSpeedLable;
  engine::Ref<engine::Text> maxDriftLable;
  engine::Ref<engine::Text> recordCoinsLable;
  engine::Ref<engine::Text> recordMaxSpeedLable;
  engine::Ref<engine::Text> recordMaxDriftLable;

  // Called by the ride when its results panel opens; nothing for a score of 0 or less.
  static void SaveLastResult(int score, int maxSpeed, int maxDrift, const std::string& sceneName);
  static void ClearLastResult();

  void Show() override;
  void Close() override;
  // The rewarded button's success: pays twice the stored coins, then closes.
  void OnRewardedComplete();
  // The close button.
  void GoHome();

  bool IsEnabled() const { return _isEnabled; }
  const std::optional<LastResult>& lastResult() const { return _lastResult; }

  void Start() override;
  void Update() override;

 private:
  void EnsureStarted();
  // Fills and opens the dialog; false when there is nothing valid to offer.
  bool TryOpen();
  void Hide();

  bool _isEnabled = false;
  bool m_started = false;
  std::optional<LastResult> _lastResult;
};

}  // namespace economy
