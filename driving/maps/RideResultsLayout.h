#pragma once
// RideResultsLayout: the ride's results panel "RestartPanel" (the UIWinPanel with its
// rows), built into the HUD. In the middle one row per PanelViewItemType, each with
// what the ride measured and the coins it earned, the total last; on the left this
// ride's score, speed and drift with the car's picture ("leftScoreTransform"), on the
// right the map's records and up to three cars to buy now ("rightScoreTransform",
// "AvailableCars"); along the bottom home, double coins and
// "restartPanelRestartButton". The rows scale in one after another when it opens.

namespace engine {
class RectTransform;
}

namespace driving {

class UIManager;

class RideResultsLayout {
 public:
  // The template of one offered car's slot.
  static constexpr const char* kCarNodeTemplate = "RideUi/AvailableCarNode";

  RideResultsLayout() = delete;

  static void Build(engine::RectTransform* hudRoot, UIManager* manager);
};

}  // namespace driving
