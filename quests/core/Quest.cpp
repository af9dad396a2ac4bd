/*
 * Ties a quest's counter to the tracker that moves it. Starting and stopping hand the tracker a
 * plain pointer to the counter, while the quest holds shared ownership of both, so the destructor
 * has to detach the counter before letting go. The builder collects the parts and passes them to
 * the constructor, which has the last word on missing ones.
 */
#include "quests/core/Quest.h"

#include "quests/core/EmptyProgressTracker.h"

namespace quests {

// Null parts are replaced here, also when a builder setter was given null, because Progress(),
// ProgressTracker() and Description() dereference them unchecked.
Quest::Quest(int id, std::string descriptionTemplate, std::shared_ptr<QuestProgress> progress,
             std::shared_ptr<QuestProgressTracker> progressTracker, std::string descriptionLocalizationKey,
             std::shared_ptr<const DescriptionLocalizationHandler> descriptionLocalizationHandler)
    : m_id(id),
      m_descriptionTemplate(std::move(descriptionTemplate)),
      m_progress(progress ? std::move(progress) : std::make_shared<QuestProgress>(1)),
      m_progressTracker(progressTracker ? std::move(progressTracker) : std::make_shared<EmptyProgressTracker>()),
      m_descriptionLocalizationKey(std::move(descriptionLocalizationKey)),
      _descriptionLocalizationHandler(descriptionLocalizationHandler
                                          ? std::move(descriptionLocalizationHandler)
                                          : std::make_shared<IgnoreDescriptionLocalizationHandler>()) {}

// Members are released after this body, so counter and tracker are both still alive here. A quest
// started twice goes round the loop twice; it ends because each stop removes one attachment.
Quest::~Quest() {
  // Every attachment goes, so the tracker never keeps a counter that is gone.
  while (m_progressTracker->Progress().Contains(m_progress.get())) StopProgressTracking();
}

std::string Quest::Description() const { return _descriptionLocalizationHandler->GetDescription(*this); }

void Quest::StartProgressTracking() { m_progressTracker->AddProgress(m_progress.get()); }

void Quest::StopProgressTracking() { m_progressTracker->RemoveProgress(m_progress.get()); }

Quest::Builder::Builder()
    : _progress(std::make_shared<QuestProgress>(1)),
      _questProgressTracker(std::make_shared<EmptyProgressTracker>()),
      _descriptionLocalizationHandler(std::make_shared<IgnoreDescriptionLocalizationHandler>()) {}

Quest::Builder& Quest::Builder::SetID(int id) {
  _id = id;
  return *this;
}

Quest::Builder& Quest::Builder::SetDescriptionTemplate(std::string descriptionTemplate) {
  _descriptionTemplate = std::move(descriptionTemplate);
  return *this;
}

Quest::Builder& Quest::Builder::SetProgress(std::shared_ptr<QuestProgress> progress) {
  _progress = std::move(progress);
  return *this;
}

Quest::Builder& Quest::Builder::SetQuestProgressTracker(std::shared_ptr<QuestProgressTracker> tracker) {
  _questProgressTracker = std::move(tracker);
  return *this;
}

Quest::Builder& Quest::Builder::SetDescriptionLocalizationHandler(
    std::shared_ptr<const DescriptionLocalizationHandler> handler) {
  _descriptionLocalizationHandler = std::move(handler);
  return *this;
}

Quest::Builder& Quest::Builder::SetDescriptionLocalizationKey(std::string key) {
  _descriptionLocalizationKey = std::move(key);
  return *this;
}

// Copies the stored values, so a builder can build again, but the shared pointers are copied too.
// Two quests built without a new SetProgress between them have one counter, and destroying either
// detaches it from their tracker.
std::shared_ptr<Quest> Quest::Builder::Build() const {
  return std::make_shared<Quest>(_id, _descriptionTemplate, _progress, _questProgressTracker,
                                 _descriptionLocalizationKey, _descriptionLocalizationHandler);
}

}  // namespace quests
