#pragma once
// MPSceneLoadOperation: the room's level load, one step of the loading screen. It
// passes through an empty scene (the old scene is unloaded first), then loads the
// map from the build (or, for a scene the build lacks, from the remote content
// catalogue), holding the room's incoming messages until the map has loaded.
// Progress: 0.3, 0.5 while the old scene unloads, 0.65 while the map loads, 0.95
// when it is in; it completes one frame later. A step that fails (or throws) ends
// the load as failed (its task faults), and the room's messages flow again.
//
// The loading screen runs it (LoadingScreen::Load); make it with std::make_shared.

#include <memory>
#include <string>

#include "content/scenes/ILoadingOperation.h"
#include "engine/core/Routine.h"

namespace multiplayer {

class MPSceneLoadOperation : public content::ILoadingOperation,
                             public std::enable_shared_from_this<MPSceneLoadOperation> {
 public:
  explicit MPSceneLoadOperation(std::string nextScene) : m_nextScene(std::move(nextScene)) {}

  std::string Description() const override { return "Load level..."; }
  float Progress() const override { return m_progress; }
  const std::string& NextScene() const { return m_nextScene; }

  // The load; its task completes when the scene is loaded and active, or faults when
  // the load failed.
  engine::Task Load() override;
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }

 private:
  static engine::Routine Run(std::shared_ptr<MPSceneLoadOperation> self);
  engine::Routine Steps();
  void Fail(const std::string& why);

  float m_progress = 0.0f;
  std::string m_nextScene;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace multiplayer
