#include "framework/ads/AdsInterop.h"

#include "engine/core/RunState.h"
#include "framework/events/SafeEvent.h"

namespace framework {
namespace {

struct AdsState {
  bool muteSoundsField = false;
  SafeEvent<bool> mutedSoundsChange;
};

AdsState& State() { return engine::RunState<AdsState>(); }

void AddMuteHandler(engine::Action<bool> handler) { State().mutedSoundsChange += std::move(handler); }
void RemoveMuteHandler(const engine::Action<bool>& handler) { State().mutedSoundsChange -= handler; }

}  // namespace

bool AdsInterop::muteSounds() { return State().muteSoundsField; }

void AdsInterop::SetMuteSounds(bool mute) {
  AdsState& s = State();
  if (s.muteSoundsField == mute) return;
  s.muteSoundsField = mute;
  s.mutedSoundsChange.Invoke(mute);
}

EventAccessor<bool> AdsInterop::OnMuteSoundsChanged() { return {&AddMuteHandler, &RemoveMuteHandler}; }

}  // namespace framework
