/*
 * Keeps a pool of task rows and one reward card in step with the daily quest model. Awake stores
 * the model pointer, OnEnable binds the model's events and draws everything, and OnDisable unbinds
 * the same handlers. Button clicks call into the model, and later redraws read the model's state
 * again instead of keeping a copy here. A row and its quest are matched by index alone, so the
 * order of m_taskViews has to stay that of Quests().
 */
#include "quests/ui/DailyTasksPanelManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/context/GameContext.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "quests/daily/DailyQuestModel.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "quests/rewards/Reward.h"
#include "quests/ui/UIDailyRewardView.h"
#include "quests/ui/UIDailyTaskView.h"

namespace quests {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Gives the filled part of a slider: 3 of 4 is 0.75. A goal of zero or less counts as full, which
// also avoids dividing by zero. The result is not capped, so 6 of 4 gives 1.5.
float Share(int score, int goal) { return goal > 0 ? static_cast<float>(score) / static_cast<float>(goal) : 1.0f; }

}  // namespace

// Answers null for an index outside the pool, so callers test the result instead of the range.
UIDailyTaskView* DailyTasksPanelManager::GetTaskView(int index) const {
  if (index < 0 || index >= TaskViewCount()) return nullptr;
  return m_taskViews[static_cast<std::size_t>(index)].Get();
}

void DailyTasksPanelManager::Awake() {
  // Asked quietly: a menu without daily quests only disables this screen.
  m_dailyQuestModel = framework::GameContext::HasDailyQuestModel() ? framework::GameContext::DailyQuestModel() : nullptr;
  if (!m_dailyQuestModel) {
    SetEnabled(false);
    engine::Debug::Log("Daily Quest Model from GameContext.DailyQuestModel is null!");
  }
}

// The handlers are bound before the first draw, and UpdateAll uses the model without a check of
// its own, so the test at the top has to stay ahead of it. The countdown is set anew from the
// model at each enable.
void DailyTasksPanelManager::OnEnable() {
  DailyQuestModel* model = m_dailyQuestModel;
  if (!framework::GameContext::IsDailyQuestModel(model)) return;
  model->OnQuestReplaced += engine::Action<int, const std::shared_ptr<DailyQuest>&>::Bind(
      this, &DailyTasksPanelManager::OnQuestReplaced);
  model->OnDayUpdated += engine::Action<>::Bind(this, &DailyTasksPanelManager::UpdateAll);
  model->OnRewardUnlocked += engine::Action<>::Bind(this, &DailyTasksPanelManager::UpdateAll);
  model->OnAnyQuestCompleted += engine::Action<>::Bind(this, &DailyTasksPanelManager::OnAnyQuestCompleted);
  UpdateAll();
  if (garage::SimpleTimer* timer = m_endOfDayTimer.Get()) {
    timer->SetTime(model->GetTimeLeft());
    timer->Play();
  }
}

// Each Bind here must name the same object and method as its partner in OnEnable, or the handler
// stays on the model.
void DailyTasksPanelManager::OnDisable() {
  DailyQuestModel* model = m_dailyQuestModel;
  if (!framework::GameContext::IsDailyQuestModel(model)) return;
  model->OnQuestReplaced -= engine::Action<int, const std::shared_ptr<DailyQuest>&>::Bind(
      this, &DailyTasksPanelManager::OnQuestReplaced);
  model->OnDayUpdated -= engine::Action<>::Bind(this, &DailyTasksPanelManager::UpdateAll);
  model->OnRewardUnlocked -= engine::Action<>::Bind(this, &DailyTasksPanelManager::UpdateAll);
  model->OnAnyQuestCompleted -= engine::Action<>::Bind(this, &DailyTasksPanelManager::OnAnyQuestCompleted);
  // This listener is added by a click on a watch button, not by OnEnable. It is removed here for
  // the case where the panel is disabled before the ad's result arrives.
  QuestsContext::EventBus().RemoveListener<RewardedAdEvent>(
      engine::Action<const RewardedAdEvent&>::Bind(this, &DailyTasksPanelManager::OnRewardedAd));
}

// The rows must exist before they are filled, so the pool grows first.
void DailyTasksPanelManager::UpdateAll() {
  EnsureEnoughTaskViews();
  UpdateTaskViews();
  UpdateRewardView(m_dailyQuestModel->Reward(), m_rewardView.Get());
}

// Grows the pool to the number of quests and never shrinks it. If the template yields no row, it
// logs and stops, leaving fewer rows than quests; UpdateTaskViews copes because it walks the rows.
void DailyTasksPanelManager::EnsureEnoughTaskViews() {
  const std::size_t needed = m_dailyQuestModel->Quests().size();
  if (m_taskViews.size() >= needed) return;
  m_taskViews.reserve(needed);
  while (m_taskViews.size() < needed) {
    engine::GameObject* go = engine::Resources::Instantiate(m_taskViewTemplatePath, m_taskViewHolder.Get());
    UIDailyTaskView* row = go ? go->GetComponent<UIDailyTaskView>() : nullptr;
    if (!row) {
      engine::Debug::LogError("DailyTasksPanelManager: the task row template \"" + m_taskViewTemplatePath +
                              "\" makes no row");
      return;
    }
    // A new row stays hidden until UpdateTaskView has filled it and switches it on.
    go->SetActive(false);
    // The pool's size before the row is added is the row's index: with two rows present, the third
    // goes to y = -124 * 2 = -248.
    if (auto* rect = go->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition(engine::Vector2(0.0f, -kRowSpacing * static_cast<float>(m_taskViews.size())));
    }
    m_taskViews.emplace_back(row);
  }
}

// Rows with a quest at their index are filled and the surplus is hidden. With three rows and two
// quests, the third row is disabled.
void DailyTasksPanelManager::UpdateTaskViews() {
  const auto& quests = m_dailyQuestModel->Quests();
  for (std::size_t i = 0; i < m_taskViews.size(); ++i) {
    UIDailyTaskView* view = m_taskViews[i].Get();
    if (!view) continue;
    if (i < quests.size()) {
      UpdateTaskView(*view, *quests[i]);
    } else {
      DisableTaskView(*view);
    }
  }
}

// The callbacks go too, so a hidden row keeps no click handler for the quest it last showed.
void DailyTasksPanelManager::DisableTaskView(UIDailyTaskView& view) {
  view.ClearReplaceButtonCallbacks().ClearWatchButtonCallbacks().SetActive(false);
}

// Rewrites a row completely from its quest, so it can be called again at any time. At 3 of 5 the
// slider and text show with 0.6 filled; at 5 of 5 they give way to the checkmark.
void DailyTasksPanelManager::UpdateTaskView(UIDailyTaskView& view, const DailyQuest& quest) {
  const Quest& task = quest.Quest();
  const int score = task.Progress().CurrentScore();
  const int goal = task.Progress().Goal();
  const bool reached = score >= goal;
  const int id = task.ID();
  DailyQuestModel* model = m_dailyQuestModel;
  engine::Ref<DailyTasksPanelManager> self(this);

  // Old callbacks are cleared before new ones are added; otherwise each redraw would stack another
  // handler and one click would act several times.
  view.ClearReplaceButtonCallbacks();
  if (view.m_replaceButton) {
    // The handler keeps the quest's id and a raw model pointer, so the pointer is checked again at
    // the moment of the click.
    view.ReplaceButtonClicked() += [model, id] {
      if (framework::GameContext::IsDailyQuestModel(model)) model->ReplaceQuestForRewarded(id);
    };
  }
  view.ClearWatchButtonCallbacks();
  if (view.m_watchButton) {
    view.WatchButtonClicked() += [self, model] {
      // The listener is added before the ad is requested, so a result raised during ShowRewardedAd
      // itself is not missed.
      if (self) {
        QuestsContext::EventBus().AddListener<RewardedAdEvent>(
            engine::Action<const RewardedAdEvent&>::Bind(self.Get(), &DailyTasksPanelManager::OnRewardedAd));
      }
      if (framework::GameContext::IsDailyQuestModel(model)) model->ShowRewardedAd();
    };
  }

  view.SetActive(true).SetProgressSliderState(!reached).SetProgressTextState(!reached).SetCheckmarkState(reached);
  // A finished task offers neither a swap nor an ad, whatever its type.
  if (reached) {
    view.SetReplaceButtonState(false).SetWatchButtonState(false);
  } else {
    view.SetReplaceButtonState(model->IsCanReplaceQuestForRewarded(id))
        .SetWatchButtonState(quest.Type() == QuestType::RewardedAd);
  }
  // The sprite is null for a finished task and also for a difficulty without a picture. Both cases
  // take the template row's colour if there is a template; otherwise the colour stays white.
  std::shared_ptr<engine::Sprite> sprite =
      reached ? nullptr : m_taskBackgroundSpritePreset.GetSpriteByDifficulity(quest.Difficulty());
  view.SetBackgroundImageState(!reached).SetTaskBackgroundImage(sprite);
  engine::Color colour = kWhite;
  if ((reached || !sprite) && m_taskViewTemplate) colour = m_taskViewTemplate->TaskBackgroundColor();
  view.SetTaskBackgroundColor(colour)
      .SetTaskNameText(task.Description())
      .SetProgressText(score, goal)
      .SetProgressSliderValue(Share(score, goal));
}

// Shows the card in one of three states: the claim button when the reward can be claimed, the
// checkmark with a faded picture once claimed, and otherwise the completion count. Without a
// reward the card is hidden.
void DailyTasksPanelManager::UpdateRewardView(Reward* reward, UIDailyRewardView* view) {
  if (!view) return;
  if (!reward) {
    view->SetActive(false);
    return;
  }
  view->ClearClaimRewardButtonCallbacks();
  if (view->m_claimRewardButton) {
    engine::Ref<DailyTasksPanelManager> self(this);
    view->ClaimButtonClicked() += [self] {
      if (self) self->ClaimReward();
    };
  }
  const bool canClaim = m_dailyQuestModel->IsRewardCanBeClaimed();
  const bool claimed = m_dailyQuestModel->IsRewardClaimed();
  const int completed = m_dailyQuestModel->CompletedQuestsCount();
  const int required = m_dailyQuestModel->TargetQuestsToComplete();
  view->SetActive(true)
      .SetRewardNameText(reward->GetLocalizedDescription())
      .SetRewardImage(reward->GetSprite())
      .SetRewardInfoTextState(false)
      .SetRewardInfoText("")
      .SetRewardImageFade(claimed ? m_rewardImageClaimedFade : 1.0f);
  view->SetCompletionHolderState(!canClaim && !claimed)
      .SetCheckmarkState(claimed)
      .SetClaimButtonState(canClaim)
      .SetCompletedCountText(completed, required)
      .SetOpenProgressSliderValue(Share(completed, required));
}

// The card is redrawn from what the model reports after the call, not from an assumption that the
// claim went through.
void DailyTasksPanelManager::ClaimReward() {
  if (!framework::GameContext::IsDailyQuestModel(m_dailyQuestModel)) return;
  m_dailyQuestModel->ClaimReward();
  UpdateRewardView(m_dailyQuestModel->Reward(), m_rewardView.Get());
}

// Listens for one result only: it removes itself before looking at the outcome, so a failed ad
// ends the wait as well, and the next click on a watch button adds it again.
void DailyTasksPanelManager::OnRewardedAd(const RewardedAdEvent& event) {
  QuestsContext::EventBus().RemoveListener<RewardedAdEvent>(
      engine::Action<const RewardedAdEvent&>::Bind(this, &DailyTasksPanelManager::OnRewardedAd));
  if (event.Result == Result::Succeed) UpdateTaskViews();
}

void DailyTasksPanelManager::OnAnyQuestCompleted() {
  UpdateRewardView(m_dailyQuestModel->Reward(), m_rewardView.Get());
}

// Finds the new quest by pointer identity, and its place in the model's list is the row's index.
// Nothing is redrawn if the quest is no longer in the list or has no row.
void DailyTasksPanelManager::OnQuestReplaced(int /*oldQuestId*/, const std::shared_ptr<DailyQuest>& newQuest) {
  const auto& quests = m_dailyQuestModel->Quests();
  const auto it = std::find(quests.begin(), quests.end(), newQuest);
  if (it == quests.end()) return;
  UIDailyTaskView* view = GetTaskView(static_cast<int>(it - quests.begin()));
  if (!view) return;
  view->ClearReplaceButtonCallbacks();
  UpdateTaskView(*view, *newQuest);
}

}  // namespace quests
