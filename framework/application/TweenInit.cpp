/*
 * Sets up the tween library and holds the list of tweens that links each pause to its resume.
 */
#include "framework/application/TweenInit.h"

#include <vector>

#include "engine/tween/Tweens.h"
#include "framework/application/PauseManager.h"
#include "engine/core/RunState.h"

namespace framework {
namespace {

struct TweenPause {
  std::vector<engine::Tween> pausedTweens;  // the ones the game pause paused
};

}  // namespace

void TweenInit::StaticAwake() {
  engine::TweenSettings settings = engine::Tweens::Settings();
  settings.safeMode = true;
  settings.logLevel = engine::TweenLogLevel::ErrorsOnly;
  engine::Tweens::Init(settings);
  PauseManager::OnPause() += engine::Action<bool>(&OnPause);
}

void TweenInit::OnPause(bool paused) {
  auto& pausedTweens = engine::RunState<TweenPause>().pausedTweens;
  if (paused) {
    std::vector<engine::Tween> now = engine::Tweens::PauseAll();
    // An empty answer leaves the held list alone.
    if (!now.empty()) pausedTweens = std::move(now);
  } else {
    engine::Tweens::Play(pausedTweens);
    // Otherwise a later pause that finds nothing playing would keep this list, and its resume
    // would play these tweens again.
    pausedTweens.clear();
  }
}

}  // namespace framework
