#pragma once
// UIDailyTaskView: one row of the daily tasks screen: the task's text, its progress
// (slider and "{0}/{1}" text) or a check mark, and either the swap button (a new task
// for a rewarded ad) or the watch button of the ad task. The arrows show exactly when
// one of the buttons does. Setters return the row so calls chain.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
namespace garage {
class GraphicColorAnimation;
class SliderFillAnimation;
}  // namespace garage

namespace quests {

class UIDailyTaskView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_taskHolder;
  engine::Ref<engine::GameObject> m_checkmarkHolder;
  engine::Ref<engine::GameObject> m_replaceButtonHolder;
  engine::Ref<engine::GameObject> m_watchButtonHolder;
  engine::Ref<engine::GameObject> m_arrowsHolder;
  engine::Ref<engine::Image> m_backgroundImage;
  engine::Ref<engine::Image> m_taskBackgroundImage;
  engine::Ref<engine::Text> m_taskNameText;
  engine::Ref<engine::Slider> m_progressSlider;
  engine::Ref<engine::Text> m_progressText;
  std::string m_progressFormat = "{0}/100";
  engine::Ref<engine::Button> m_replaceButton;
  engine::Ref<engine::Button> m_watchButton;
  engine::Ref<garage::GraphicColorAnimation> m_taskBackgroundColorAnimation;
  engine::Ref<garage::SliderFillAnimation> m_progressSliderFillAnimation;

  // The buttons' click listeners.
  engine::Event<>& ReplaceButtonClicked();
  engine::Event<>& WatchButtonClicked();

  UIDailyTaskView& SetActive(bool on);
  UIDailyTaskView& SetTaskHolderState(bool on);
  UIDailyTaskView& SetProgressSliderState(bool on);
  UIDailyTaskView& SetProgressTextState(bool on);
  UIDailyTaskView& SetBackgroundImageState(bool on);
  UIDailyTaskView& SetCheckmarkState(bool on);
  UIDailyTaskView& SetReplaceButtonState(bool on);
  UIDailyTaskView& SetWatchButtonState(bool on);
  UIDailyTaskView& SetTaskBackgroundImage(std::shared_ptr<engine::Sprite> sprite);
  UIDailyTaskView& SetTaskNameText(const std::string& text);
  UIDailyTaskView& SetProgressText(const std::string& text);
  UIDailyTaskView& SetProgressText(int current, int expected);
  UIDailyTaskView& SetTaskBackgroundColor(const engine::Color& colour);
  UIDailyTaskView& SetProgressSliderValue(float value);
  UIDailyTaskView& ClearReplaceButtonCallbacks();
  UIDailyTaskView& ClearWatchButtonCallbacks();
  engine::Color TaskBackgroundColor() const;

 private:
  void UpdateArrows();
};

}  // namespace quests
