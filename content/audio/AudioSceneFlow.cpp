/*
 * Links the scene loader to the audio in both directions, with the binding and any replaced query
 * kept per run.
 */
#include "content/audio/AudioSceneFlow.h"

#include "content/audio/AudioControllerBase.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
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
  // A second subscription would deliver each notice twice.
  if (s.bound) return;
  s.bound = true;
  wyn::SceneLoaderBase::OnScreenObscured() += engine::Action<>(&AudioControllerBase::ScreenObscured);
  wyn::SceneLoaderBase::OnLoadProgressChange() += engine::Action<float>(&AudioControllerBase::LoadProgress);
}

bool AudioSceneFlow::IsLoadingLevel() {
  SceneFlowState& s = State();
  // A query that has been set wins over the loader; an empty one falls through to it.
  return s.loadingQuery ? s.loadingQuery() : wyn::SceneLoaderBase::IsLoadingLevel();
}

void AudioSceneFlow::SetLoadingLevelQuery(std::function<bool()> query) { State().loadingQuery = std::move(query); }

}  // namespace content
