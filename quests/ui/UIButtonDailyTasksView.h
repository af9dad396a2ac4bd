#pragma once
// UIButtonDailyTasksView: the daily-tasks button of the main menu: the day number,
// today's reward, the tasks still to do, a progress bar with its percentage, the
// countdown to the day's end, the day badge or a check mark, and an attention marker.
// A click logs a line, marks the button as opened in this session and raises
// OnButtonDailyTasksClicked.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace quests {

class UIButtonDailyTasksView : public engine::Behaviour {
 public:
  engine::Event<> OnButtonDailyTasksClicked;
  bool IsOpenedOncePerSession = false;

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _textDayNumber;
  engine::Ref<engine::Text> _textHeader;
  engine::Ref<engine::Text> _textTimer;
  engine::Ref<engine::Text> _textMain;
  engine::Ref<engine::Text> _textPercentage;
  engine::Ref<engine::Image> _imageMarker;
  engine::Ref<engine::Image> _imageProgress;
  engine::Ref<engine::Image> _imageDayCounter;
  engine::Ref<engine::Image> _imageOK;

  UIButtonDailyTasksView& SetDayNumber(const std::string& text);
  UIButtonDailyTasksView& SetHeader(const std::string& text);
  UIButtonDailyTasksView& SetTimer(const std::string& text);
  UIButtonDailyTasksView& SetMainText(const std::string& text);
  UIButtonDailyTasksView& SetEnableMarker(bool enabled);
  // 0..1: the bar's fill and the percentage, truncated.
  UIButtonDailyTasksView& SetProgress(float value);
  // True: the check mark instead of the day badge.
  UIButtonDailyTasksView& SetEnableOK(bool enabled);
  UIButtonDailyTasksView& SetEnableDayCounter();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
};

}  // namespace quests
