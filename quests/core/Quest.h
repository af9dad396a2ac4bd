#pragma once
// Quest: a goal with a counter. Its description template ("Collect {0} bonuses") is
// shown with the goal at {0}; its counter (QuestProgress) is moved by the tracker it
// refers to while it is tracked. Destroying a quest stops its tracking.
//
//   auto quest = Quest::Builder().SetID(7).SetDescriptionTemplate("Overtake {0} cars")
//                    .SetProgress(std::make_shared<QuestProgress>(20)).SetQuestProgressTracker(tracker).Build();
//   quest->StartProgressTracking();
//
// Tracking twice attaches the counter twice (it then counts twice per event); a stop
// detaches one attachment, destroying the quest detaches them all.

#include <memory>
#include <string>

#include "quests/core/DescriptionLocalizationHandler.h"
#include "quests/core/QuestProgress.h"
#include "quests/core/QuestProgressTracker.h"

namespace quests {

class Quest {
 public:
  class Builder;

  Quest(int id, std::string descriptionTemplate, std::shared_ptr<QuestProgress> progress,
        std::shared_ptr<QuestProgressTracker> progressTracker, std::string descriptionLocalizationKey,
        std::shared_ptr<const DescriptionLocalizationHandler> descriptionLocalizationHandler);
  ~Quest();
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  int ID() const { return m_id; }
  const std::string& DescriptionTemplate() const { return m_descriptionTemplate; }
  QuestProgress& Progress() const { return *m_progress; }
  const std::shared_ptr<QuestProgress>& ProgressPtr() const { return m_progress; }
  QuestProgressTracker& ProgressTracker() const { return *m_progressTracker; }
  // Empty when the quest has none.
  const std::string& DescriptionLocalizationKey() const { return m_descriptionLocalizationKey; }
  // The text shown for the quest, made on each read.
  std::string Description() const;

  void StartProgressTracking();
  void StopProgressTracking();

 private:
  int m_id;
  std::string m_descriptionTemplate;
  std::shared_ptr<QuestProgress> m_progress;
  std::shared_ptr<QuestProgressTracker> m_progressTracker;
  std::string m_descriptionLocalizationKey;
  std::shared_ptr<const DescriptionLocalizationHandler> _descriptionLocalizationHandler;
};

// Defaults: id 0, no template, a goal of 1, a tracker of its own that never counts,
// the template as the description, no localization key.
class Quest::Builder {
 public:
  Builder();

  Builder& SetID(int id);
  Builder& SetDescriptionTemplate(std::string descriptionTemplate);
  Builder& SetProgress(std::shared_ptr<QuestProgress> progress);
  Builder& SetQuestProgressTracker(std::shared_ptr<QuestProgressTracker> tracker);
  Builder& SetDescriptionLocalizationHandler(std::shared_ptr<const DescriptionLocalizationHandler> handler);
  Builder& SetDescriptionLocalizationKey(std::string key);
  std::shared_ptr<Quest> Build() const;

 private:
  int _id = 0;
  std::string _descriptionTemplate;
  std::shared_ptr<QuestProgress> _progress;
  std::shared_ptr<QuestProgressTracker> _questProgressTracker;
  std::shared_ptr<const DescriptionLocalizationHandler> _descriptionLocalizationHandler;
  std::string _descriptionLocalizationKey;
};

}  // namespace quests
