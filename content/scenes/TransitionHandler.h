#pragma once
// TransitionHandler: the game's scene change through the "Empty" scene. The old scene
// is unloaded first (progress 0.1, then up to 0.5), half a second passes, then the
// target loads through the content catalogue; each load step adds its change times the
// share still missing, so the progress nears 1 and is reset to 0 at the end.
//
// A target the catalogue cannot load is logged, reported to analytics and replaced by
// "Menu"; when that fails too the task faults. One process-wide progress, so one
// switch at a time: SceneLoader refuses a second one while this runs. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Task.h"
#include "framework/events/EventAccessor.h"

namespace content {

class TransitionHandler {
 public:
  static constexpr const char* empty_scene = "Empty";
  static constexpr const char* fallback_scene = "Menu";
  static constexpr float empty_weight = 0.1f;
  static constexpr float unload_weight = 0.4f;
  static constexpr float empty_wait_seconds = 0.5f;

  static engine::Task TransitionViaEmpty(const std::string& sceneName);
  // Follows the unload operation (s_loadOperation) until it is done, adding its
  // progress times the weight to the global progress.
  static engine::Routine WaitForCompletion(std::shared_ptr<engine::AsyncOperation> operation,
                                           float globalProgressInfluence);

  // The global progress of the running transition (0 when none runs).
  static float Progress();
  static bool IsRunning();
  static framework::EventAccessor<float> progressChanged();
  static framework::EventAccessor<float> localProgressChanged();

 private:
  static engine::Routine TransitionViaEmpty_Internal(std::string sceneName);
};

}  // namespace content
