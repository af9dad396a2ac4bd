/*
 * Keeps two flags about ads in one state object per engine run and tells followers when they are
 * set. The setters write the flag before raising its event, so a handler that reads the flag gets
 * the new value. The two accessors hand out only the ways to add and remove a handler.
 */
#include "economy/ads/AdsInterop.h"

#include "engine/core/RunState.h"
#include "framework/events/SafeEvent.h"

namespace economy {
namespace {

struct AdsState {
  bool fullscreenAdVisibleField = false;
  bool muteSoundsField = false;
  framework::SafeEvent<bool> fullscreenAdVisibilityChanged;
  framework::SafeEvent<bool> mutedSoundsChange;
};

AdsState& State() { return engine::RunState<AdsState>(); }

}  // namespace

bool AdsInterop::isFullscreenAdVisible() { return State().fullscreenAdVisibleField; }

void AdsInterop::SetFullscreenAdVisible(bool visible) {
  State().fullscreenAdVisibleField = visible;
  State().fullscreenAdVisibilityChanged.Invoke(visible);
}

framework::EventAccessor<bool> AdsInterop::OnFullscreenAdVisibilityChanged() {
  // The lambdas capture nothing and look the state up on each call, so they hold no reference to
  // one run's state.
  return {[](engine::Action<bool> h) { State().fullscreenAdVisibilityChanged += std::move(h); },
          [](const engine::Action<bool>& h) { State().fullscreenAdVisibilityChanged -= h; }};
}

bool AdsInterop::muteSounds() { return State().muteSoundsField; }

void AdsInterop::SetMuteSounds(bool mute) {
  if (State().muteSoundsField == mute) return;
  State().muteSoundsField = mute;
  State().mutedSoundsChange.Invoke(mute);
}

framework::EventAccessor<bool> AdsInterop::OnMuteSoundsChanged() {
  return {[](engine::Action<bool> h) { State().mutedSoundsChange += std::move(h); },
          [](const engine::Action<bool>& h) { State().mutedSoundsChange -= h; }};
}

}  // namespace economy
