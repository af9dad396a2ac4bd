#pragma once
// MenuSceneBuilder: builds the "Menu" scene. Objects and the names other code looks
// up:
//   "CameraHolder" with "MenuCamera", eased by the view stack to the current view's
//   anchor under "Anchors" ("MainAnchor", "GarageAnchor", "TuningAnchor", "PaintAnchor",
//   "SkinsAnchor", "MapSelectionAnchor", "SettingsAnchor", "MultiplayerAnchor");
//   "CarHolder", where the garage puts its cars;
//   "MenuSystems" with the MenuManager, the ScreenViewManager, the PopupManager
//   (its announcements start when the main view is in), "CarSelection"
//   (CarSelectionHandler, CarSelectionView), "MapSelectionHandler",
//   "MenuCameraManager" (with "OrbitalObject"), "NetworkMainMenu" and
//   "FirstRaceReminder" (the reminder of a player who has not raced yet);
//   "MenuCanvas" with the views (CanvasScreenViews, hidden at first):
//     "MainView" (the default view): "Title", "PlayButton", "GarageButton",
//       "SocialButton", and the "MainViewAnimations" group that plays when it shows;
//     "GarageView", "TuningView", "PaintView", "SkinsView" (filled by the garage and
//       TuningScreensBuilder);
//     "MapSelectionView" (MapSelectionView): "MapChooser" with "MapPreview",
//       "MapName", "Blocker" and "Records" ("HighScoreText", "MaxDriftText",
//       "MaxSpeedText"); "MapPreviousButton", "MapNextButton", "MapBuyButton" with
//       "MapPriceText", "MapSelectButton"; "MapList", the circular list with one
//       "Item_<scene>" per map; the "MapRentPanel"; "MapSettings" with "TrafficPanel"
//       ("TrafficSlider") and "TrafficModePanel" ("OneWayButton", "TwoWayButton");
//       "GoButton";
//     "SettingsView": "SpeedUnitsButton", the "MetricSelector" dialog with
//       "KmhButton", "MphButton" and "OkButton";
//     "MultiplayerView" (filled by multiplayer/lobby/MultiplayerViewBuilder, which
//       also puts the multiplayer switch on the main view);
//   each view but the main one has a "BackButton"; over them "SettingsButton"
//   (fading with the main view) and "CoinsPanel" with "CoinsText"; the start-up
//   dialogs "DailyRewarded" and "ReturnRewarded" (MenuDialogsBuilder); the daily
//   quests' button, screen and invitation (quests::DailyQuestsMenuBuilder).

namespace garage {

class MenuSceneBuilder {
 public:
  static constexpr const char* kSceneName = "Menu";

  MenuSceneBuilder() = delete;

  // Builds the scene's objects in the scene being built.
  static void Build();
};

}  // namespace garage
