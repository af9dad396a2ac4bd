#pragma once
// RoomRemoteScene: a room map scene loaded as remote content, with its load handle.

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace multiplayer {

class RoomRemoteScene {
 public:
  RoomRemoteScene(std::string sceneName, std::shared_ptr<engine::AsyncOperation> handle)
      : SceneName(std::move(sceneName)), handle_(std::move(handle)) {}

  std::string SceneName;
  // The load's handle: done when the load has ended; Failed() tells how.
  const std::shared_ptr<engine::AsyncOperation>& GetSceneHandle() const { return handle_; }
  bool Failed() const { return failed_; }
  void MarkFailed() { failed_ = true; }
  // Unloads the scene.
  void Unload();

 private:
  std::shared_ptr<engine::AsyncOperation> handle_;
  bool failed_ = false;
};

}  // namespace multiplayer
