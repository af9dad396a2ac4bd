#pragma once
// RideHudLayout: the in-race HUD of a map scene, a screen canvas laid out for
// 1280 x 720 and scaled to the screen. Its root "HUD" is tagged "UIManager"; the
// player car finds the parts by name:
//   "MainPanel" (shown while driving) with the score "txtScore", the multiplier
//   "scoreMultiplierTxt", the overtake popups "txtLScore" and "txtRScore", the drift
//   label "txtDriftScore", the coin label "txtCoinsBonus", the bonus icons
//   "maxPowerBonus", "noTrafficBonus", "x2Bonus" (radial fills), the countdown
//   "txtStartCounter", the speed "txtSpeed" with "txtSpeedUnits", the tachometer bar
//   "tahometer", the room notices "masterLeftGameText" and
//   "allPlayersLeftGameText", and the driving controls with the steering panels
//   (SteeringControlsLayout);
//   "SteeringTypePanel" (SteeringControlsLayout);
//   "PausePanel" with "pausePanelRestartButton", "musicVolumeSlider" and
//   "gameVolumeSlider";
//   "RestartPanel" (the results) with "txtRestartScore", "txtRestartHighScore",
//   "txtRestartSpeed", "txtRestartHighSpeed", "txtRestartDrift",
//   "txtRestartHighDrift", the side score holders "rightScoreTransform" and
//   "leftScoreTransform", "restartPanelRestartButton" and "AvailableCars".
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
