#pragma once
// RideHudLayout: the ride's interface of a map scene, a screen canvas laid out for
// 1280 x 720 and scaled to the screen. Its root "HUD" is tagged "UIManager" and
// carries the UIManager (what the controls call), the canvas group of the whole
// interface and the UIAnimationManager with the main panel's appear animation. The
// player car finds the parts by name:
//   "MainPanel" (shown while driving) with the score "txtScore" and its multiplier
//   "scoreMultiplierTxt", the overtake popups "txtLScore" and "txtRScore" (each with
//   its animation "scoreAnim"), the drift label "txtDriftScore", the coin label
//   "txtCoinsBonus", the bonus icons "maxPowerBonus", "noTrafficBonus", "x2Bonus"
//   (radial fills on the bar "bonusBar"), the countdown "txtStartCounter", the speed
//   gauge with "txtSpeed", "txtSpeedUnits", "txtGear" and the tachometer bar
//   "tahometer", the pause button, the room notices "masterLeftGameText" and
//   "allPlayersLeftGameText", and the driving controls with the steering panels
//   (SteeringControlsLayout: the pedals, "handbrakeButton", "cameraButton",
//   "gyroSteeringPanel", "touchSteeringPanel", "sliderSteeringPanel",
//   "wheelSteeringPanel");
//   the car hunt's notices "GameInformPanel" and "GameCompletePanel";
//   "SteeringTypePanel" (SteeringControlsLayout);
//   "PausePanel" (a UIPausePanel) with "musicVolumeSlider", "gameVolumeSlider", the
//   resume button and "pausePanelRestartButton";
//   "RestartPanel", the results (see RideResultsLayout).
// Only the main panel is shown at first.

namespace engine {
class GameObject;
}

namespace driving {

class RideHudLayout {
 public:
  RideHudLayout() = delete;

  // Builds the HUD in the scene being built; answers its root.
  static engine::GameObject* Build();
};

}  // namespace driving
