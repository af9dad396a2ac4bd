/*
 * Keeps the task list, the daily save, the debug mirrors and the toast queue in step.
 * ValidateQuests either restores or draws; both ways reach CreateQuest, which registers a task
 * everywhere, and DestroyQuest takes it out again. A score change comes back through
 * OnProgressChanged to SaveQuestState. The save is held by reference, so it must outlive the
 * manager.
 */
#include "quests/daily/QuestManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/utils/IEnumerableExtensions.h"
#include "quests/daily/StandardQuestCreationStrategy.h"
#include "quests/notifications/NotificationManager.h"

namespace quests {

QuestManager::QuestManager(DailyQuestConfigCatalog catalog, NotificationManager* notificationManager,
                           quests::QuestsSave& questsSave)
    : QuestCreationStrategy(std::make_unique<StandardQuestCreationStrategy>()),
      _questConfigCatalog(std::move(catalog)),
      _notificationManager(notificationManager),
      _questsSave(questsSave) {
  engine::GameObject* holder = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(holder);
  _debugObject = holder;
}

QuestManager::~QuestManager() {
  // The tasks stop counting with their manager, and nothing of theirs calls it again.
  for (const auto& daily : _quests) {
    Quest& quest = daily->Quest();
    quest.Progress().OnProgressChanged -= engine::Action<>::Bind(this, &QuestManager::SaveQuestState);
    quest.Progress().OnGoalReached -= engine::Action<>::Bind(this, &QuestManager::OnGoalReached);
    while (quest.ProgressTracker().Progress().Contains(&quest.Progress())) quest.StopProgressTracking();
  }
}

void QuestManager::ValidateQuests() {
  if (!_questsSave.Save().empty()) {
    ActivateQuests(_questsSave.Save());
  } else {
    CreateNewQuests({});
  }
}

// Each entry found in the catalogue goes through CreateQuest with its saved score, so the list
// takes the order of the save.
void QuestManager::ActivateQuests(const std::vector<QuestSave>& saved) {
  // A copy: making the tasks writes the save.
  const std::vector<QuestSave> entries = saved;
  bool restored = false;
  for (const QuestSave& entry : entries) {
    const DailyQuestConfig* config = _questConfigCatalog.Find(entry.ID);
    if (!config) {
      // A task that can no longer be shown: its entry goes, the other tasks are restored.
      engine::Debug::LogError(engine::Str("QuestManager: the saved task ", entry.ID, " is not in the catalogue; skipped"));
      _questsSave.Remove(entry.ID);
      continue;
    }
    CreateQuest(*config, &entry, true);
    restored = true;
  }
  // Nothing of the saved day left: the day gets a new draw rather than no tasks.
  if (!restored) CreateNewQuests({});
}

void QuestManager::ReloadQuests() {
  // DestroyQuest erases from _quests, so the loop walks a copy. The copy also keeps each task
  // alive for reading its ID after it was destroyed.
  const std::vector<std::shared_ptr<DailyQuest>> copy = _quests;
  std::vector<int> leaveOut;
  for (const auto& quest : copy) {
    DestroyQuest(quest);
    leaveOut.push_back(quest->Quest().ID());
  }
  CreateNewQuests(leaveOut);
}

void QuestManager::CreateNewQuests(const std::vector<int>& leaveOut) {
  // The strategy is a public member and may be null; then nothing is drawn.
  if (QuestCreationStrategy) QuestCreationStrategy->CreateQuests(_questConfigCatalog, leaveOut, *this);
}

// Pass addToList as false only when the caller puts the task into _quests itself, as ReplaceQuest
// does to keep the display position. Until then SaveQuestState does not see the task.
std::shared_ptr<DailyQuest> QuestManager::CreateQuest(const DailyQuestConfig& config, const QuestSave* save,
                                                      bool addToList) {
  std::shared_ptr<DailyQuest> daily = _questsFactory.CreateQuest(config, save);
  Quest& quest = daily->Quest();
  if (addToList) _quests.push_back(daily);
  if (auto* holder = _debugObject.Get()) {
    auto* mirror = holder->AddComponent<QuestComponent>();
    mirror->SetQuest(daily->QuestPtr());
    _questComponents.emplace_back(mirror);
  }
  // The handlers are bound after the factory has set the saved score and before tracking starts,
  // so restoring raises nothing here while a change during the start is noticed.
  quest.Progress().OnProgressChanged += engine::Action<>::Bind(this, &QuestManager::SaveQuestState);
  quest.Progress().OnGoalReached += engine::Action<>::Bind(this, &QuestManager::OnGoalReached);
  _questsSave.AddOrUpdate(quest);
  // A task restored at its goal is not tracked again.
  if (!quest.Progress().IsProgressReached()) quest.StartProgressTracking();
  // Written a second time because starting may change the score, and SaveQuestState misses a task
  // that is not in _quests yet.
  _questsSave.AddOrUpdate(quest);
  if (auto* toasts = _notificationManager.Get()) toasts->AddQuest(daily->QuestPtr());
  return daily;
}

// The argument must be a shared_ptr held outside _quests, as both callers do: the erase below
// would otherwise change or destroy the very element that daily refers to.
void QuestManager::DestroyQuest(const std::shared_ptr<DailyQuest>& daily) {
  if (!daily) return;
  Quest& quest = daily->Quest();
  std::erase(_quests, daily);
  for (auto it = _questComponents.begin(); it != _questComponents.end(); ++it) {
    QuestComponent* mirror = it->Get();
    if (!mirror || mirror->quest() == daily->QuestPtr()) {
      if (mirror) engine::Object::Destroy(mirror);
      _questComponents.erase(it);
      break;
    }
  }
  if (auto* toasts = _notificationManager.Get()) toasts->RemoveQuest(quest);
  // The list entry, the handlers and the save entry all go before tracking stops, so a late
  // progress change cannot write the discarded task back into the save.
  quest.Progress().OnProgressChanged -= engine::Action<>::Bind(this, &QuestManager::SaveQuestState);
  quest.Progress().OnGoalReached -= engine::Action<>::Bind(this, &QuestManager::OnGoalReached);
  _questsSave.Remove(quest.ID());
  quest.StopProgressTracking();
}

// Looks for candidates before touching anything, so a return of false leaves the list and the save
// as they were.
bool QuestManager::ReplaceQuest(int questID) {
  auto it = std::find_if(_quests.begin(), _quests.end(),
                         [questID](const auto& q) { return q->Quest().ID() == questID; });
  if (it == _quests.end()) return false;
  // An owning copy, since DestroyQuest removes the list's own pointer and invalidates the
  // iterator.
  const std::shared_ptr<DailyQuest> old = *it;
  std::vector<const DailyQuestConfig*> candidates;
  for (const auto& config : _questConfigCatalog.Configs) {
    if (config.Difficulty != old->Difficulty() || config.ID == questID) continue;
    const bool active = std::any_of(_quests.begin(), _quests.end(),
                                    [&config](const auto& q) { return q->Quest().ID() == config.ID; });
    if (!active) candidates.push_back(&config);
  }
  if (candidates.empty()) {
    engine::Debug::LogError(engine::Str("QuestManager: no other task can replace the task ", questID, "; it stays"));
    return false;
  }
  // Taken while the iterator is still valid. Replacing the task at index 2 of six leaves five, and
  // the insert at 2 puts the others back in their old places.
  const auto index = static_cast<std::size_t>(it - _quests.begin());
  DestroyQuest(old);
  const DailyQuestConfig* picked = framework::IEnumerableExtensions::GetRandomElementOrDefault(candidates);
  std::shared_ptr<DailyQuest> replacement = CreateQuest(*picked, nullptr, false);
  _quests.insert(_quests.begin() + static_cast<std::ptrdiff_t>(std::min(index, _quests.size())), replacement);
  // Raised after the insert, so a listener that reads Quests() finds the replacement in its place.
  OnQuestReplaced.Invoke(questID, replacement);
  return true;
}

// The progress event carries no argument to tell which task changed, so every listed task is
// written.
void QuestManager::SaveQuestState() {
  for (const auto& quest : _quests) _questsSave.AddOrUpdate(quest->Quest());
}

void QuestManager::OnGoalReached() { OnAnyQuestCompleted.Invoke(); }

}  // namespace quests
