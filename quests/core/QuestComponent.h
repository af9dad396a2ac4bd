#pragma once
// QuestComponent: shows one quest for inspection (id, description, score, goal,
// tracker kind), copied when it starts and the score again at each change. It changes
// nothing.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "quests/core/Quest.h"

namespace quests {

class QuestComponent : public engine::Behaviour {
 public:
  int _id = 0;
  std::string _description;
  int _currentProgress = 0;
  int _targetProgress = 0;
  QuestProgressTrackerType _questProgressTrackerType = QuestProgressTrackerType::Empty;

  void SetQuest(std::shared_ptr<Quest> quest) { _quest = std::move(quest); }
  const std::shared_ptr<Quest>& quest() const { return _quest; }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnProgressChanged();

  std::shared_ptr<Quest> _quest;
  bool m_subscribed = false;
};

}  // namespace quests
