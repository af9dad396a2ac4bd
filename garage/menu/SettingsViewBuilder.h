#pragma once
// SettingsViewBuilder: the controls of the menu's settings view, in three columns
// under its title:
//   "DrivingSettings": "SpeedUnits" ("SpeedUnitsButton", which opens the speed-unit
//     dialog, and "SpeedUnitSlider", km/h or mph) and "TiltPanel" with "TiltSlider"
//     (the tilt-steering sensitivity; the panel shows while tilt steering is chosen or
//     none is, and its slider moves only while tilt is chosen);
//   "SoundSettings": "SoundsToggle" (all sound, stored), "MusicToggle" and
//     "EffectsToggle" (this run only), "VibrationToggle" (stored; phones only); each
//     is on while its sound is off;
//   "GraphicsSettings": the dropdowns "ShaderQualityDropdown", "ShadowQualityDropdown",
//     "CarShadowDropdown" and the toggles "ReflectionsToggle", "MirrorsToggle";
//   "LanguagePicker", hidden when the game offers one language only;
// and over them the speed-unit dialog "MetricSelector" with "KmhButton", "MphButton"
// and "OkButton".

namespace garage {

class CanvasScreenView;
class MenuManager;

class SettingsViewBuilder {
 public:
  SettingsViewBuilder() = delete;

  static void Build(CanvasScreenView* view, MenuManager* menu);
};

}  // namespace garage
