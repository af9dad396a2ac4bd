/*
 * Replaces the active scene with the room's next level in steps spread over frames. Load starts
 * Run, which awaits Steps; Steps records a failure in a flag instead of letting it escape, and Run
 * turns that flag into an exception for whoever awaits the task.
 */
#include "multiplayer/MPSceneLoadOperation.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/RoomSceneSync.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

void MPSceneLoadOperation::Fail(const std::string& why) {
  engine::Debug::LogError("MPSceneLoadOperation: " + why);
  failed_ = true;
  // Nothing will load now: what arrived meanwhile is handled in the scene that is there.
  platform::RoomNetwork::ResumeAfterLevelLoad();
}

engine::Task MPSceneLoadOperation::Load() { return engine::Task::Run(Run(shared_from_this())); }

// The pointer is taken by value so that the routine's frame keeps the operation alive while Steps,
// which works on the bare object, is suspended.
engine::Routine MPSceneLoadOperation::Run(std::shared_ptr<MPSceneLoadOperation> self) {
  engine::Routine steps = self->Steps();
  co_await std::move(steps);
  if (self->failed_) throw std::runtime_error("the room's level load of " + self->m_nextScene + " failed");
}

engine::Routine MPSceneLoadOperation::Steps() {
  try {
    m_progress = 0.3f;
    const engine::Scene previous = engine::SceneManager::GetActiveScene();
    m_progress = 0.5f;
    // Created before the unload, so that a scene remains while the old one goes.
    engine::SceneManager::CreateScene("Empty");
    if (previous.IsValid() && previous.Name() != "Empty") {
      auto unload = engine::SceneManager::UnloadSceneAsync(previous);
      while (unload && !unload->IsDone()) co_await engine::NextFrame{};
    }
    m_progress = 0.65f;
    // A negative index means that the build does not contain the scene, so it is fetched as remote
    // content.
    if (engine::SceneManager::BuildIndexOf(m_nextScene) >= 0) {
      NetworkManager::DebugLog("Load from build...");
      auto load = RoomSceneSync::LoadBuildLevel(m_nextScene);
      if (!load) {
        Fail("the scene " + m_nextScene + " could not start loading");
      } else {
        while (!load->IsDone()) co_await engine::NextFrame{};
      }
    } else {
      NetworkManager::DebugLog("Load from bundles...");
      auto remote = RoomSceneSync::LoadRemoteLevel(m_nextScene);
      if (!remote || !remote->GetSceneHandle()) {
        Fail("the scene " + m_nextScene + " could not start loading");
      } else {
        co_await remote->GetSceneHandle();
        if (remote->Failed()) Fail("the scene " + m_nextScene + " did not load");
      }
    }
    if (!failed_) {
      m_progress = 0.95f;
      co_await engine::NextFrame{};
    }
  } catch (const std::exception& e) {
    Fail(std::string("a step threw: ") + e.what());
  }
  // Set after a failure too, so IsDone alone does not mean that the level loaded; check Failed as
  // well.
  done_ = true;
}

}  // namespace multiplayer
