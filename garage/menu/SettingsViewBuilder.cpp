/*
 * Fills the settings view with three columns of controls and a speed-unit dialog that stands over
 * them. The builder functions lay out groups of rows from shared constants, then attach to each
 * control the settings component that is told which slider, dropdown, toggle or key it serves.
 * Driving and sound share the left column, graphics takes the middle and the language picker the
 * right. The driving builder hands back its speed-unit button and slider, because the dialog is
 * built last and has to be joined to both. The finished dialog is then stored in the menu manager.
 */
#include "garage/menu/SettingsViewBuilder.h"

#include <string>
#include <vector>

#include "content/audio/AudioToggle.h"
#include "content/localization/LangButton.h"
#include "content/localization/LanguagePickerTemplates.h"
#include "economy/settings/DropdownSettingView.h"
#include "economy/settings/GyroscopeSettings.h"
#include "economy/settings/SpeedMetric.h"
#include "economy/settings/SpeedUnitSettings.h"
#include "economy/settings/ToggleSettingView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "garage/menu/DefaultMetricSelector.h"
#include "garage/menu/MenuLayout.h"
#include "garage/menu/MenuManager.h"
#include "garage/ui/widgets/LocalizedDropdownOptions.h"
#include "garage/views/CanvasScreenView.h"

namespace garage {

using economy::SettingEnum;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using Option = LocalizedDropdownOptions::Option;
using ToggleType = content::AudioToggle::ToggleType;

namespace {

// Three columns under the view's title, each laid out from its top down.
constexpr float kColumnWidth = 560.0f;
// Offsets below the top edge are negative, so a group's `top` is zero or less and further down
// means a smaller number.
constexpr float kColumnTop = -190.0f;
// Horizontal centres of the columns. They stand 620 apart and a column is 560 wide, which leaves a
// gap of 60; widening the columns means moving these too.
constexpr float kColumnX[] = {-620.0f, 0.0f, 620.0f};
constexpr float kRowHeight = 84.0f;
// Measured from the top of one row to the top of the next: with rows 84 high, 16 stays free
// between them.
constexpr float kRowStep = 100.0f;
constexpr float kHeadingHeight = 60.0f;
constexpr int kCaptionSize = 34;
using namespace anchors;

// The row at `index` below a group's heading.
MenuLayout::Place Row(int index) {
  // Heading and gap take 80, so row 0 starts at -80, row 1 at -180 and row 4 at -480. The index
  // isn't checked against the group's row count.
  return {kTop, {0.0f, -(kHeadingHeight + 20.0f) - kRowStep * static_cast<float>(index)}, {kColumnWidth, kRowHeight}};
}

// A group of settings with its heading, `rows` rows high.
RectTransform* Group(const std::string& name, Transform* root, int column, float top, int rows, const std::string& key,
                     const std::string& title) {
  // The same 80 for heading and gap as in Row(), plus one step for each row: 2 rows give 280, 5
  // rows give 580. Change the two formulas together, or the rows no longer fit their group.
  const float height = kHeadingHeight + 20.0f + kRowStep * static_cast<float>(rows);
  RectTransform* group =
      MenuLayout::Element(name, root, {kTop, {kColumnX[column], kColumnTop + top}, {kColumnWidth, height}});
  MenuLayout::Label("Title", group, {kTop, Vector2::Zero(), {kColumnWidth, kHeadingHeight}}, key, title, 44,
                    engine::TextAnchor::MiddleLeft, MenuLayout::kAccent);
  return group;
}

// A slider between two end captions, right of a caption of the row's own.
engine::Slider* LabelledSlider(const std::string& name, RectTransform* row, const std::string& lowKey,
                               const std::string& low, const std::string& highKey, const std::string& high) {
  // Offsets within the 560 wide row: the row's own caption or button is 250 wide, the low label
  // runs from 255 to 335, the slider from 362 to 462, and the high label takes the last 80, from
  // 480.
  MenuLayout::FitText(MenuLayout::Label("LowLabel", row, {kLeft, {255.0f, 0.0f}, {80.0f, kRowHeight}}, lowKey, low, 30));
  MenuLayout::FitText(MenuLayout::Label("HighLabel", row, {kRight, Vector2::Zero(), {80.0f, kRowHeight}}, highKey, high, 30));
  return MenuLayout::MakeSlider(name, row, {kLeft, {362.0f, 0.0f}, {100.0f, 30.0f}});
}

// Carries the two controls from BuildDriving() to Build(), which wires them to the dialog once
// that exists.
struct SpeedUnitControls {
  engine::Button* button;  // opens the dialog
  engine::Slider* slider;
};

// Builds the two rows at the top of the left column. The row count passed to Group() also decides
// where the sound group has to start, see BuildSound().
SpeedUnitControls BuildDriving(Transform* root) {
  RectTransform* group = Group("DrivingSettings", root, 0, 0.0f, 2, "menu_settings_driving_title", "Driving");

  // The speed unit: the dialog that asks, or the slider.
  RectTransform* units = MenuLayout::Element("SpeedUnits", group, Row(0));
  engine::Button* button = MenuLayout::MakeButton(
      "SpeedUnitsButton", units, {kLeft, Vector2::Zero(), {250.0f, kRowHeight}}, "menu_speed_units_btn", "Speed units");
  // MakeButton() returns the button and not its caption, so the caption is fetched by its child
  // name, "Label". The result is used unchecked, so that name has to match what MakeButton()
  // creates.
  MenuLayout::FitText(button->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>());
  engine::Slider* unit = LabelledSlider("SpeedUnitSlider", units, "menu_kmh_btn", "km/h", "menu_mph_btn", "mph");
  // With whole numbers the slider has just two positions: 0 at the km/h end and 1 at the mph end,
  // the same numbers the dialog's buttons pass to SelectMetric().
  unit->SetMinValue(0.0f);
  unit->SetMaxValue(1.0f);
  unit->SetWholeNumbers(true);
  units->gameObject()->AddComponent<economy::SpeedUnitSettings>()->slider = unit;

  // Tilt sensitivity: the stored value is minus the slider's, so the slider runs from
  // its right (-10, the most sensitive) to its left (10, the least).
  RectTransform* tilt = MenuLayout::Element("TiltPanel", group, Row(1));
  // Sits on the row itself rather than on the slider, so the group takes in the captions too; it's
  // handed to the gyroscope component below.
  auto* tiltGroup = tilt->gameObject()->AddComponent<engine::CanvasGroup>();
  MenuLayout::FitText(MenuLayout::Label("Label", tilt, {kLeft, Vector2::Zero(), {250.0f, kRowHeight}},
                                        "menu_tilt_title", "Tilt sensitivity", kCaptionSize,
                                        engine::TextAnchor::MiddleLeft));
  engine::Slider* sensitivity =
      LabelledSlider("TiltSlider", tilt, "menu_tilt_low", "Low", "menu_tilt_high", "High");
  sensitivity->SetMinValue(-10.0f);
  sensitivity->SetMaxValue(10.0f);
  sensitivity->SetWholeNumbers(true);
  sensitivity->SetDirection(engine::SliderDirection::RightToLeft);
  // A fill would grow towards the low end; the handle alone tells the setting.
  sensitivity->transform()->Find("FillArea")->gameObject()->SetActive(false);
  auto* gyro = tilt->gameObject()->AddComponent<economy::GyroscopeSettings>();
  gyro->gyroSensitivitySlider = sensitivity;
  gyro->interactableIfSelected = true;
  gyro->_canvasGroup = tiltGroup;
  return {button, unit};
}

void SoundToggle(const std::string& name, RectTransform* group, int row, ToggleType type, const std::string& key,
                 const std::string& caption) {
  engine::Toggle* toggle = MenuLayout::MakeToggle(name, group, Row(row), key, caption);
  auto* sound = toggle->gameObject()->AddComponent<content::AudioToggle>();
  sound->type = type;
  sound->center_pivot = false;
}

// Starts under the driving group: 60 + 20 + 2 * 100 is that group's height of 280, and 40 more is
// the gap, so the top is -320. The 2 repeats the row count given in BuildDriving(); a row added
// there must be counted here, or the groups overlap.
void BuildSound(Transform* root) {
  RectTransform* group = Group("SoundSettings", root, 0, -kHeadingHeight - 20.0f - kRowStep * 2.0f - 40.0f, 4,
                               "menu_settings_sound_title", "Sound");
  SoundToggle("SoundsToggle", group, 0, ToggleType::Sounds, "menu_mute_sounds_toggle", "Mute all sounds");
  SoundToggle("MusicToggle", group, 1, ToggleType::Music, "menu_mute_music_toggle", "Mute music");
  SoundToggle("EffectsToggle", group, 2, ToggleType::FX, "menu_mute_effects_toggle", "Mute effects");
  SoundToggle("VibrationToggle", group, 3, ToggleType::Vibro, "menu_vibration_off_toggle", "Vibration off");
}

// Builds one row with a caption on the left and a dropdown on the right; 250 and 290 of the 560
// leave 20 between them. `defaultValue` is handed to the setting component as a plain number.
void SettingDropdown(const std::string& name, RectTransform* group, int row, SettingEnum key, int defaultValue,
                     const std::string& captionKey, const std::string& caption, std::vector<Option> options) {
  RectTransform* line = MenuLayout::Element(name, group, Row(row));
  MenuLayout::FitText(MenuLayout::Label("Label", line, {kLeft, Vector2::Zero(), {250.0f, kRowHeight}}, captionKey,
                                        caption, kCaptionSize, engine::TextAnchor::MiddleLeft));
  engine::Dropdown* dropdown =
      MenuLayout::MakeDropdown(name + "Dropdown", line, {kRight, Vector2::Zero(), {290.0f, kRowHeight}});
  auto* texts = dropdown->gameObject()->AddComponent<LocalizedDropdownOptions>();
  texts->m_dropdown = dropdown;
  // Must come before Texts() is called below, which is asked for the names of these options. After
  // the move the parameter no longer holds them, so the names are taken from the component.
  texts->m_options = std::move(options);
  auto* setting = dropdown->gameObject()->AddComponent<economy::DropdownSettingView>();
  setting->m_toggle = dropdown;
  setting->m_key = key;
  setting->m_defaultValue = defaultValue;
  setting->m_valueNames = texts->Texts();
}

// The on/off counterpart of SettingDropdown(): MakeToggle() places the caption itself, and the
// default is off.
void SettingToggle(const std::string& name, RectTransform* group, int row, SettingEnum key, const std::string& captionKey,
                   const std::string& caption) {
  engine::Toggle* toggle = MenuLayout::MakeToggle(name, group, Row(row), captionKey, caption);
  auto* setting = toggle->gameObject()->AddComponent<economy::ToggleSettingView>();
  setting->m_toggle = toggle;
  setting->m_key = key;
  setting->m_defaultValue = false;
}

// Counting the options from 0, the default 0 falls on "Low" for both quality rows, and the 1 for
// the car shadow falls on "Simple". Keep defaults and option order in step when adding a choice.
void BuildGraphics(Transform* root) {
  RectTransform* group = Group("GraphicsSettings", root, 1, 0.0f, 5, "menu_settings_graphics_title", "Graphics");
  const Option low{"menu_quality_low", "Low"}, medium{"menu_quality_medium", "Medium"},
      high{"menu_quality_high", "High"}, veryHigh{"menu_quality_very_high", "Very high"};
  // The defaults are those the game applies while nothing is stored.
  SettingDropdown("ShaderQuality", group, 0, SettingEnum::ShaderQuality, 0, "menu_shader_quality_title", "Detail",
                  {low, medium, high});
  SettingDropdown("ShadowQuality", group, 1, SettingEnum::ShadowQuality, 0, "menu_shadow_quality_title",
                  "Shadow detail", {low, medium, high, veryHigh});
  SettingDropdown("CarShadow", group, 2, SettingEnum::PlayerCarShadowMode, 1, "menu_car_shadow_title", "Car shadow",
                  {{"menu_car_shadow_off", "Off"}, {"menu_car_shadow_simple", "Simple"},
                   {"menu_car_shadow_realtime", "Real-time"}});
  SettingToggle("ReflectionsToggle", group, 3, SettingEnum::PlayerCarRealtimeReflections, "menu_reflections_toggle",
                "Car reflections");
  SettingToggle("MirrorsToggle", group, 4, SettingEnum::PlayerCarMirrorMode, "menu_mirrors_toggle", "Live mirrors");
}

void BuildLanguage(Transform* root) {
  engine::GameObject* picker = engine::Resources::Instantiate(content::LanguagePickerTemplates::kPicker, root);
  // Without the template the right column stays empty, and the rest of the view is still built.
  if (!picker) return;
  auto* rect = static_cast<RectTransform*>(picker->transform());
  // Both anchors on one point make the size delta the picker's full width, which the scale below
  // relies on. With the pivot at the top centre, scaling leaves the top edge and the centre line
  // in place.
  rect->SetAnchors(kTop, kTop);
  rect->SetPivot(kTop);
  rect->SetAnchoredPosition(Vector2(kColumnX[2], kColumnTop));
  // Fits the picker to the column by scaling it whole: a template 700 wide would get 0.8. Its
  // width must not be zero.
  const float scale = kColumnWidth / rect->SizeDelta().x;
  rect->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
  if (Transform* entry = picker->transform()->Find("LanguageEntry")) {
    if (Transform* button = entry->Find("LanguageButton")) {
      if (auto* language = button->gameObject()->GetComponent<content::LangButton>()) language->parentSettings = picker;
    }
  }
}

// Builds the dialog hidden and fully wired, ready for Show(). The km/h and mph buttons pick a
// unit, and OK closes the dialog.
DefaultMetricSelector* BuildMetricSelector(Transform* root, engine::Slider* unitSlider) {
  engine::Image* dialog =
      MenuLayout::Picture("MetricSelector", root, {{0.5f, 0.5f}, {0.0f, -80.0f}, {760.0f, 420.0f}}, MenuLayout::kDialog);
  Transform* box = dialog->transform();
  MenuLayout::Label("Question", box, {kTop, {0.0f, -30.0f}, {700.0f, 70.0f}}, "menu_speed_units_title",
                    "Show speeds in", 44);
  auto* selector = dialog->gameObject()->AddComponent<DefaultMetricSelector>();
  engine::Button* kmh = MenuLayout::MakeButton("KmhButton", box, {{0.5f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 100.0f}},
                                               "menu_kmh_btn", "km/h");
  engine::Button* mph = MenuLayout::MakeButton("MphButton", box, {{0.5f, 0.5f}, {170.0f, 0.0f}, {300.0f, 100.0f}},
                                               "menu_mph_btn", "mph");
  engine::Button* ok = MenuLayout::MakeButton("OkButton", box, {{0.5f, 0.0f}, {0.0f, 30.0f}, {260.0f, 90.0f}},
                                              "panel_ok_btn", "OK", true);
  selector->euButton = kmh;
  selector->usButton = mph;
  // The click handlers hold this handle instead of the raw pointer and test it on each click, so a
  // click does nothing once the selector is gone.
  engine::Ref<DefaultMetricSelector> selectorRef(selector);
  kmh->onClick.Add([selectorRef] {
    if (selectorRef) selectorRef->SelectMetric(0);
  });
  mph->onClick.Add([selectorRef] {
    if (selectorRef) selectorRef->SelectMetric(1);
  });
  ok->onClick.Add([selectorRef] {
    if (selectorRef) selectorRef->Close();
  });
  // The slider shows what the dialog chose.
  engine::Ref<engine::Slider> slider(unitSlider);
  selector->Closed += [slider] {
    // Set without notifying, so that showing the chosen unit doesn't count as the player moving
    // the slider. The unit's number is the slider position, 0 or 1.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(economy::SpeedMetric::GetSpeedUnit()));
  };
  dialog->gameObject()->SetActive(false);
  return selector;
}

}  // namespace

// Both `view` and `menu` must be valid, as neither is checked. BuildDriving() has to run before
// the dialog is built, since the dialog needs its slider.
void SettingsViewBuilder::Build(CanvasScreenView* view, MenuManager* menu) {
  Transform* root = view->transform();
  const SpeedUnitControls units = BuildDriving(root);
  BuildSound(root);
  BuildGraphics(root);
  BuildLanguage(root);
  // Last, so that it stands over the columns.
  DefaultMetricSelector* selector = BuildMetricSelector(root, units.slider);
  engine::Ref<DefaultMetricSelector> selectorRef(selector);
  units.button->onClick.Add([selectorRef] {
    if (selectorRef) selectorRef->Show();
  });
  // Both fields get the same dialog, so code that goes through either one reaches the object the
  // button opens.
  menu->defaultMetricSelector = selector;
  menu->m_metricSelector = selector;
}

}  // namespace garage
