#pragma once
// TuningScreensBuilder: the garage's paint and skin screens inside the menu scene,
// and their entries on the tuning view. Names other code looks up:
//   "TuningView": "PaintButton", "SkinsButton" with its new-skin "Badge";
//   "PaintView": the tabs "BodyTab", "AttenuationTab", "WheelsTab", "InteriorTab", the
//     "ColorSlider" with "RedSlider", "GreenSlider", "BlueSlider", "AlphaSlider", the
//     "Presets" panel with "Preset0".."Preset15", "PaintApplyButton" with
//     "PaintPriceText", "PaintUndoButton";
//   "SkinsView": "SkinName", "SkinList" with "Skin0".."Skin15" (each with
//     "Thumbnail"), "NoSkinButton", "SkinApplyButton", "SkinBuyButton" with "SkinPriceText", the
//     "UseSkinColorsToggle";
//   under "MenuSystems": "PaintScreen" (PaintingTuningHandler, PaintingTuningView,
//     ColorPresetHandler) and "SkinScreen" (SkinTuningHandler, SkinTuningView,
//     NewSkinNotificationInitializer).
// Each screen takes the car shown on the garage's holder when it opens, and puts back
// what was not applied when it closes.

namespace garage {

class CanvasScreenView;
class CarSelectionView;
class MenuManager;

class TuningScreensBuilder {
 public:
  TuningScreensBuilder() = delete;

  static void Build(CanvasScreenView* tuningView, CanvasScreenView* paintView, CanvasScreenView* skinsView,
                    CarSelectionView* cars, MenuManager* menu);
};

}  // namespace garage
