#pragma once
// SceneLoadingOperation: the loading-screen step that switches to a scene through the
// "Empty" scene (TransitionHandler); its progress is the transition's.

#include <memory>
#include <string>

#include "content/scenes/ILoadingOperation.h"
#include "engine/core/Action.h"

namespace content {

class SceneLoadingOperation : public ILoadingOperation, public std::enable_shared_from_this<SceneLoadingOperation> {
 public:
  static constexpr const char* default_description = "Load level...";

  explicit SceneLoadingOperation(std::string sceneName);
  SceneLoadingOperation(std::string sceneName, std::string description);
  // The scene at that index of the build list; none (the load fails) when there is none.
  explicit SceneLoadingOperation(int sceneBuildIndex);

  std::string Description() const override { return m_description; }
  float Progress() const override { return m_progress; }
  engine::Task Load() override;

  void SetSceneName(std::string sceneName) { m_sceneName = std::move(sceneName); }
  const std::string& SceneName() const { return m_sceneName; }
  void UpdateProgress(float progress) { m_progress = progress; }

 private:
  static engine::Routine Run(std::shared_ptr<SceneLoadingOperation> self);

  std::string m_sceneName;
  std::string m_description;
  float m_progress = 0.0f;
};

}  // namespace content
