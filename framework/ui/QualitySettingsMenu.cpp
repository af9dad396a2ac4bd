/*
 * Steps a pending quality level that is drawn and stored at once but reaches the engine only when
 * the menu is disabled. Awake first brings the engine to the stored level, because OnEnable then
 * takes its starting level from the engine.
 */
#include "framework/ui/QualitySettingsMenu.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/device/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/PointerClickHandler.h"

namespace framework {

void QualitySettingsMenu::Awake() {
  const int current = engine::QualitySettings::GetQualityLevel();
  // With nothing stored the current level is the default, so the engine is left alone.
  const int stored = engine::PlayerPrefs::GetInt(settingLevelPref, current);
  if (stored != current) engine::QualitySettings::SetQualityLevel(stored, false);
  // Holds the last index, not the number of levels; it is both the upper limit for stepping and
  // the divisor for the bar.
  levelCount_ = engine::QualitySettings::Count() - 1;
  using Click = engine::Action<engine::PointerEventData&>;
  if (PointerClickHandler* up = increaseLevel.Get()) up->OnClick(Click::Bind(this, &QualitySettingsMenu::OnIncreaseClick));
  if (PointerClickHandler* down = decreaseLevel.Get()) {
    down->OnClick(Click::Bind(this, &QualitySettingsMenu::OnDecreaseClick));
  }
}

void QualitySettingsMenu::OnEnable() { SetLevel(engine::QualitySettings::GetQualityLevel()); }

void QualitySettingsMenu::OnDisable() { engine::QualitySettings::SetQualityLevel(targetLevel_, true); }

void QualitySettingsMenu::SetLevel(int level) {
  targetLevel_ = level;
  if (engine::RectTransform* bar = fillProgress.Get()) {
    // A single level fills the bar: there is nothing to step through.
    const float fraction = levelCount_ > 0 ? static_cast<float>(level) / static_cast<float>(levelCount_) : 1.0f;
    // The right anchor is the filled share: level 2 with a last index of 5 gives 0.4, and level 0
    // gives an empty bar.
    bar->SetAnchorMax(engine::Vector2(fraction, 1.0f));
  }
  if (engine::Text* name = levelName.Get()) name->SetText(GetLevelName(level));
  engine::PlayerPrefs::SetInt(settingLevelPref, level);
}

void QualitySettingsMenu::IncreaseLevel() {
  if (targetLevel_ < levelCount_) SetLevel(targetLevel_ + 1);
}

void QualitySettingsMenu::DecreseLevel() {
  if (targetLevel_ > 0) SetLevel(targetLevel_ - 1);
}

std::string QualitySettingsMenu::GetLevelName(int level) const {
  const auto& names = engine::QualitySettings::Names();
  // A level outside the engine's list gets an empty name.
  return level >= 0 && level < static_cast<int>(names.size()) ? names[level] : std::string();
}

}  // namespace framework
