/*
 * Runs one scene transition as a loading step. While TransitionHandler works, its global progress
 * event feeds m_progress, which the loading screen polls.
 */
#include "content/scenes/SceneLoadingOperation.h"

#include <stdexcept>

#include "content/scenes/TransitionHandler.h"
#include "engine/core/SceneManager.h"

namespace content {

SceneLoadingOperation::SceneLoadingOperation(std::string sceneName)
    : m_sceneName(std::move(sceneName)), m_description(default_description) {}

SceneLoadingOperation::SceneLoadingOperation(std::string sceneName, std::string description)
    : m_sceneName(std::move(sceneName)), m_description(std::move(description)) {}

SceneLoadingOperation::SceneLoadingOperation(int sceneBuildIndex) : m_description(default_description) {
  // An index outside the list leaves the name empty, and Run turns that into a failed load.
  const auto& list = engine::SceneManager::BuildList();
  if (sceneBuildIndex >= 0 && sceneBuildIndex < static_cast<int>(list.size())) {
    m_sceneName = list[static_cast<std::size_t>(sceneBuildIndex)];
  }
}

// The object must be owned by a shared_ptr; the routine then holds its own share until it ends.
engine::Task SceneLoadingOperation::Load() { return engine::Task::Run(Run(shared_from_this())); }

engine::Routine SceneLoadingOperation::Run(std::shared_ptr<SceneLoadingOperation> self) {
  self->m_progress = 0.0f;
  if (self->m_sceneName.empty()) throw std::invalid_argument("There is no scene to switch to");
  // The listener holds a weak pointer, so the event does not keep the operation alive.
  std::weak_ptr<SceneLoadingOperation> weak = self;
  engine::Action<float> listener([weak](float progress) {
    if (auto op = weak.lock()) op->UpdateProgress(progress);
  });
  // Subscribing comes before the transition starts, so that its first progress value is not
  // missed.
  TransitionHandler::progressChanged() += listener;
  // Unsubscribed however the transition ends; its error passes on to this task.
  struct Unsubscribe {
    engine::Action<float> listener;
    ~Unsubscribe() { TransitionHandler::progressChanged() -= listener; }
  } unsubscribe{listener};
  co_await TransitionHandler::TransitionViaEmpty(self->m_sceneName);
}

}  // namespace content
