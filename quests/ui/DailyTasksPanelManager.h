#pragma once
// DailyTasksPanelManager: the daily tasks screen's content. While enabled it shows one
// row per task of the day (in the model's order; rows are made from the row template
// as needed and never removed, rows beyond the tasks are hidden), the day's reward card
// with the completed count, and the countdown to the day's end. It follows the model:
// a new day, an unlocked reward or a watched ad task redraws the rows and the card, a
// completed task the card only, a swapped task its own row.
//
// Without a model it disables itself (logged).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "quests/ui/SpriteByDifficulityPreset.h"

namespace engine {
class RectTransform;
}
namespace garage {
class SimpleTimer;
}

namespace quests {

class DailyQuest;
class DailyQuestModel;
struct Reward;
struct RewardedAdEvent;
class UIDailyRewardView;
class UIDailyTaskView;

class DailyTasksPanelManager : public engine::Behaviour {
 public:
  static constexpr float kRowSpacing = 124.0f;

  engine::Ref<engine::RectTransform> m_taskViewHolder;
  // The row template: an inactive row of the scene (its colours are the rows'
  // fallback) and the registered template the rows are made from.
  engine::Ref<UIDailyTaskView> m_taskViewTemplate;
  std::string m_taskViewTemplatePath;
  std::vector<engine::Ref<UIDailyTaskView>> m_taskViews;
  SpriteByDifficulityPreset m_taskBackgroundSpritePreset;
  engine::Ref<UIDailyRewardView> m_rewardView;
  float m_rewardImageClaimedFade = 0.75f;
  engine::Ref<garage::SimpleTimer> m_endOfDayTimer;

  int TaskViewCount() const { return static_cast<int>(m_taskViews.size()); }
  const std::vector<engine::Ref<UIDailyTaskView>>& TaskViews() const { return m_taskViews; }
  UIDailyTaskView* GetTaskView(int index) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureEnoughTaskViews();
  void UpdateTaskViews();
  void UpdateTaskView(UIDailyTaskView& view, const DailyQuest& quest);
  void DisableTaskView(UIDailyTaskView& view);
  void UpdateRewardView(Reward* reward, UIDailyRewardView* view);
  void UpdateAll();
  void ClaimReward();
  void OnRewardedAd(const RewardedAdEvent& event);
  void OnAnyQuestCompleted();
  void OnQuestReplaced(int oldQuestId, const std::shared_ptr<DailyQuest>& newQuest);

  DailyQuestModel* m_dailyQuestModel = nullptr;
};

}  // namespace quests
