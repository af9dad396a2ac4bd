#pragma once
// DailyQuestsMenuBuilder: the daily quests in the menu scene, laid out on the menu's
// 1920 x 1080 canvas:
//   "DailyTasksButton" on the main view: "DayBadge" with "DayNumber", "OK", "Header",
//     "Main", "ProgressBar" with "Fill", "Percentage", "Timer" and "Marker";
//   "DailyTasksView", a screen of the view stack: "Title", "BackButton", "Content"
//     with "Tasks" (the rows), "RewardCard" and "EndsIn" with "Timer";
//   "DailyTasksTutorial": the invitation with "OpenButton" and "CloseButton".
// Each row, made from the template "DailyTasks/TaskRow", holds "Background",
// "TaskBackground", "Task" (with "Name", "ProgressSlider" and "Progress"),
// "Checkmark", "Arrows", "ReplaceHolder" with "ReplaceButton" and "WatchHolder" with
// "WatchButton".

namespace engine {
class Transform;
}
namespace garage {
class CanvasScreenView;
class ScreenViewManager;
}  // namespace garage

namespace quests {

class DailyQuestsMenuBuilder {
 public:
  static constexpr const char* kTaskRowTemplate = "DailyTasks/TaskRow";

  DailyQuestsMenuBuilder() = delete;

  static void Build(engine::Transform* canvas, garage::CanvasScreenView* mainView, garage::ScreenViewManager* stack);
  // Registers the task row's template.
  static void RegisterTemplates();
};

}  // namespace quests
