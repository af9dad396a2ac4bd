#include "framework/utils/AudioCoreBridge.h"

#include "engine/core/RunState.h"

namespace framework {
namespace {

struct BridgeState {
  std::function<void(bool)> changeHandleTimeScale;
};

}  // namespace

void AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
  auto& change = engine::RunState<BridgeState>().changeHandleTimeScale;
  if (!change) return;
  try {
    change(handle);
  } catch (...) {
    // The audio module is optional here: its failures are not the caller's.
  }
}

void AudioCoreBridge::SetHandler(std::function<void(bool)> changeHandleTimeScale) {
  engine::RunState<BridgeState>().changeHandleTimeScale = std::move(changeHandleTimeScale);
}

}  // namespace framework
