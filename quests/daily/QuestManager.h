#pragma once
// QuestManager: the day's tasks in display order. It restores the saved tasks (or
// draws new ones), keeps their scores in the daily save as they change, stops a
// discarded task from counting, swaps a task for another of the same difficulty, and
// reports every completion. Each task is mirrored by a QuestComponent on the
// persistent object "[Quests Manager]" and watched by the toast queue.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "quests/core/QuestComponent.h"
#include "quests/core/QuestsSave.h"
#include "quests/daily/DailyQuest.h"
#include "quests/daily/DailyQuestConfig.h"
#include "quests/daily/DailyQuestsFactory.h"
#include "quests/daily/IQuestCreationStrategy.h"

namespace engine {
class GameObject;
}

namespace quests {

class NotificationManager;

class QuestManager {
 public:
  static constexpr const char* kObjectName = "[Quests Manager]";

  QuestManager(DailyQuestConfigCatalog catalog, NotificationManager* notificationManager, quests::QuestsSave& questsSave);
  ~QuestManager();
  QuestManager(const QuestManager&) = delete;
  QuestManager& operator=(const QuestManager&) = delete;

  std::unique_ptr<IQuestCreationStrategy> QuestCreationStrategy;

  const std::vector<std::shared_ptr<DailyQuest>>& Quests() const { return _quests; }
  const DailyQuestConfigCatalog& Catalog() const { return _questConfigCatalog; }

  // The saved tasks back, or a new draw when nothing is saved. A saved id that the
  // catalogue lacks is skipped (logged) and leaves the save; when none is left, the
  // day gets a new draw.
  void ValidateQuests();
  // A new draw that leaves today's tasks out.
  void ReloadQuests();
  void CreateNewQuests(const std::vector<int>& leaveOut);
  void ActivateQuests(const std::vector<QuestSave>& saved);
  // Swaps the task for a random other row of its difficulty that is not active; when
  // there is none the task stays (logged). True when it was swapped.
  bool ReplaceQuest(int questID);
  std::shared_ptr<DailyQuest> CreateQuest(const DailyQuestConfig& config, const QuestSave* save, bool addToList);
  void DestroyQuest(const std::shared_ptr<DailyQuest>& quest);
  void SaveQuestState();

  engine::Event<> OnAnyQuestCompleted;
  engine::Event<int, const std::shared_ptr<DailyQuest>&> OnQuestReplaced;

 private:
  void OnGoalReached();

  DailyQuestConfigCatalog _questConfigCatalog;
  DailyQuestsFactory _questsFactory;
  std::vector<std::shared_ptr<DailyQuest>> _quests;
  engine::Ref<engine::GameObject> _debugObject;
  std::vector<engine::Ref<QuestComponent>> _questComponents;
  engine::Ref<NotificationManager> _notificationManager;
  quests::QuestsSave& _questsSave;
};

}  // namespace quests
