#pragma once
// QualitySettingsMenu: a stepper for the engine's graphics quality level: a name, a
// bar and two buttons. The chosen level is kept in the preference store under
// "QualitySettingsLevel" and handed to the engine (with its expensive changes) when
// the menu closes.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace framework {

class PointerClickHandler;

class QualitySettingsMenu : public engine::Behaviour {
 public:
  static constexpr const char* settingLevelPref = "QualitySettingsLevel";

  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::RectTransform> fillProgress;
  engine::Ref<PointerClickHandler> increaseLevel;
  engine::Ref<PointerClickHandler> decreaseLevel;

  int targetLevel() const { return targetLevel_; }
  void SetTargetLevel(int level) { SetLevel(level); }
  // The highest level's index (levels - 1).
  int levelCount() const { return levelCount_; }

  void SetLevel(int level);
  void IncreaseLevel();
  void DecreseLevel();
  virtual std::string GetLevelName(int level) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnIncreaseClick(engine::PointerEventData&) { IncreaseLevel(); }
  void OnDecreaseClick(engine::PointerEventData&) { DecreseLevel(); }

  int targetLevel_ = 0;
  int levelCount_ = 0;
};

}  // namespace framework
