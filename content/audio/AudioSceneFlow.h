#pragma once
// AudioSceneFlow: the one place where the audio follows the scene loader: whether a
// scene is loading, and the loader's two notices (the screen darkened for a load, the
// load's progress) passed on to AudioControllerBase.

#include <functional>

namespace content {

class AudioSceneFlow {
 public:
  // Subscribes the audio to the scene loader's notices, once per run.
  static void Bind();
  // Whether a scene load is under way.
  static bool IsLoadingLevel();
  // Replaces the question for this run (tests); null asks the scene loader again.
  static void SetLoadingLevelQuery(std::function<bool()> query);
};

}  // namespace content
