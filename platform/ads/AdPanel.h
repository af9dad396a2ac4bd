#pragma once
// AdPanel: the full-screen panel in which the ad mediation stand-in shows a rewarded
// ad in a window: a dark cover over the game with the "video" in the middle, a
// countdown to the reward under it and a close button in the upper-right corner. It
// lives in the persistent scene on a canvas above every other, and runs in real time.

#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace platform {

class AdPanel {
 public:
  static constexpr int kSortingOrder = 32767;
  static constexpr const char* kObjectName = "RewardedAdPanel";

  // Builds the panel; `onClose` runs when the close button is tapped.
  void Open(std::function<void()> onClose);
  // Shows the seconds left, or that the reward is earned.
  void Update(double secondsLeft, bool rewardEarned);
  void Close();
  bool IsOpen() const { return static_cast<bool>(root_); }
  engine::GameObject* Root() const { return root_.Get(); }

 private:
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::Text> countdown_;
};

}  // namespace platform
