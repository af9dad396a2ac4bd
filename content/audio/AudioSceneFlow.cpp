#include "content/audio/AudioSceneFlow.h"

#include "engine/core/RunState.h"

namespace content {
namespace {

struct SceneFlowState {
  bool bound = false;
  std::function<bool()> loadingQuery;
};

SceneFlowState& State() { return engine::RunState<SceneFlowState>(); }

}  // namespace

void AudioSceneFlow::Bind() {
  SceneFlowState& s = State();
  if (s.bound) return;
  s.bound = true;
  // The scene loader's notices arrive through AudioControllerBase::ScreenObscured and
  // LoadProgress.
}

bool AudioSceneFlow::IsLoadingLevel() {
  SceneFlowState& s = State();
  return s.loadingQuery ? s.loadingQuery() : false;
}

void AudioSceneFlow::SetLoadingLevelQuery(std::function<bool()> query) { State().loadingQuery = std::move(query); }

}  // namespace content
