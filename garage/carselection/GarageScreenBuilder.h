#pragma once
// GarageScreenBuilder: the garage's part of the "Menu" scene, built by the menu's
// builder. Objects and the names other code looks up:
//   "GarageStage" under the car holder's parent: "Floor", "Turntable", the two
//   "StageLight"s over the cars and the orbit camera's "OrbitTarget";
//   on the menu camera its CameraController, and on "MenuSystems" the drag sender
//   "DragInput" that starts and turns the orbit;
//   in "GarageView": "PreviousButton", "NextButton" (the carousel), "SelectButton",
//     "TuneButton", "BuyButton" with "BuyPriceText", "WatchAdButton" with "AdImage",
//     "AdCountText" and the countdown "AdTimer", "ShowButton", "LoadingImage",
//     "HuntPanel" with "HuntKeysText", the dots "CarDots", the thumbnail strip
//     "CarList" (its items are named after their cars, "CarSelectionPrevious" and
//     "CarSelectionNext" at its ends) and the rent panel "RentPanel" (its "RentHolder"
//     shows while the car is for rent: "RentButton", "RentOptions", "RentTimeLeft");
//   in "TuningView": the spec screen "Specs" with a row per line ("PowerRow",
//     "BrakesRow", "SpeedRow", "HandlingRow", each with "BaseBar", "TunedBar" and
//     "Slider"), "ApplyButton" with "PriceText", and "UndoButton".
// The car list of the carousel comes from "CarLists/FirstPlay" and "CarLists/Default".
// Every car shown on the holder starts the spec screen on it, so the ride always takes
// the shown car's own tuning.

namespace engine {
class Transform;
}

namespace garage {

class CanvasScreenView;
class CarSelectionHandler;
class MenuCameraManager;
class ScreenViewManager;
class CarSelectionView;
class MenuManager;
class ScreenView;

class GarageScreenBuilder {
 public:
  GarageScreenBuilder() = delete;

  // The floor and lights the cars stand in, around the car holder.
  static void BuildStage(engine::Transform* carHolder);
  // The carousel's widgets on the garage view, wired to the handler and its view;
  // the tune button enters `tuning`, a chosen car goes on to `next`.
  static void BuildGarageView(CanvasScreenView* garage, CanvasScreenView* tuning, ScreenView* next,
                              CarSelectionHandler* handler, CarSelectionView* view, MenuManager* menu);
  // The garage camera on the menu camera: its sway, and the orbit round the car
  // ("OrbitTarget" on the stage) that a drag on the garage view starts.
  static void BuildCameraRig(MenuCameraManager* manager, engine::Transform* camera, ScreenViewManager* views,
                             ScreenView* garage);
  // The spec screen on the tuning view, following the car shown on the holder.
  static void BuildTuningView(CanvasScreenView* tuning, CarSelectionView* view);
};

}  // namespace garage
