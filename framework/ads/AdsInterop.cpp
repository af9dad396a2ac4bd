/*
 * Keeps the ad kinds, the mute flag and the full-screen flag in one state per run and announces
 * their changes. State works out the enabled kinds on first use, while RawState skips that step
 * for the initialisation itself and for the full-screen flag. Both places that write the enabled
 * kinds add the minimum first and then cut to the supported set. Full-screen changes are passed to
 * PauseManager, whose event is handed out here.
 */
#include "framework/ads/AdsInterop.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "framework/application/PauseManager.h"
#include "framework/events/SafeEvent.h"
#include "framework/settings/EditorBridge.h"
#include "framework/timing/NextFrameCall.h"

namespace framework {
namespace {

struct AdsState {
  AdTypeFlags enabledAdsFlags = AdTypeFlags::None;
  AdTypeFlags minimumAds = AdTypeFlags::None;
  AdTypeFlags supportedAds = AdTypeFlags::Everything;
  bool muteSoundsField = false;
  bool fullscreenAdVisibleField = false;
  SafeEvent<AdTypeFlags> enabledAdsChange;
  SafeEvent<bool> mutedSoundsChange;
  bool started = false;
};

AdsState& RawState() { return engine::RunState<AdsState>(); }

AdsState& State() {
  AdsState& s = RawState();
  if (!s.started) {
    s.started = true;
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::None);
  }
  return s;
}

void AddEnabledHandler(engine::Action<AdTypeFlags> handler) { State().enabledAdsChange += std::move(handler); }
void RemoveEnabledHandler(const engine::Action<AdTypeFlags>& handler) { State().enabledAdsChange -= handler; }
void AddMuteHandler(engine::Action<bool> handler) { State().mutedSoundsChange += std::move(handler); }
void RemoveMuteHandler(const engine::Action<bool>& handler) { State().mutedSoundsChange -= handler; }

}  // namespace

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum) {
  AdsState& s = RawState();
  // Keeps a later State call from running the default initialisation over the kinds given here.
  s.started = true;
  s.supportedAds = supported;
  s.minimumAds = minimum;
  AdTypeFlags candidate = s.enabledAdsFlags != AdTypeFlags::None ? s.enabledAdsFlags : supported;
  if (engine::PlayerPrefs::HasKey(enabledAdTypesInPrefs)) {
    // The stored number only chooses between the two sets: with 7 supported, a stored 3 gives 7,
    // and a stored 0 gives the minimum.
    candidate = engine::PlayerPrefs::GetInt(enabledAdTypesInPrefs, 1) > 0 ? supported : minimum;
  }
  if (s.enabledAdsFlags != AdTypeFlags::None) {
    SetEnabledAds(candidate);
  } else {
    s.enabledAdsFlags = (candidate | s.minimumAds) & s.supportedAds;
  }
  // This is the value before clamping: with 7 enabled, no stored key and only 1 supported, the
  // answer is 7 while enabledAds becomes 1.
  return candidate;
}

AdTypeFlags AdsInterop::enabledAds() { return State().enabledAdsFlags; }

void AdsInterop::SetEnabledAds(AdTypeFlags value) {
  AdsState& s = State();
  value = (value | s.minimumAds) & s.supportedAds;
  // Compared after clamping, so a request that comes down to the current kinds neither writes nor
  // raises the event. With minimum 1 and supported 3, asking for 4 gives (4 | 1) & 3 = 1.
  if (value == s.enabledAdsFlags) return;
  engine::PlayerPrefs::SetInt(enabledAdTypesInPrefs, value == s.minimumAds ? 0 : static_cast<int>(value));
  NextFrameCall::SavePrefs();
  // Assigned before the event, so a handler that reads enabledAds sees the new kinds.
  s.enabledAdsFlags = value;
  s.enabledAdsChange.Invoke(value);
}

AdTypeFlags AdsInterop::minimumAds() { return State().minimumAds; }
AdTypeFlags AdsInterop::supportedAds() { return State().supportedAds; }
void AdsInterop::SetSupportedAds(AdTypeFlags value) { State().supportedAds = value; }

bool AdsInterop::AllowAdditionalAd() {
  const AdsState& s = State();
  if (s.enabledAdsFlags == AdTypeFlags::None || s.enabledAdsFlags == s.minimumAds) return false;
  return EditorBridge::isEditor || engine::Application::IsMobilePlatform();
}

bool AdsInterop::muteSounds() { return State().muteSoundsField; }

void AdsInterop::SetMuteSounds(bool mute) {
  AdsState& s = State();
  if (s.muteSoundsField == mute) return;
  s.muteSoundsField = mute;
  s.mutedSoundsChange.Invoke(mute);
}

bool AdsInterop::isFullscreenAdVisible() { return RawState().fullscreenAdVisibleField; }

void AdsInterop::SetIsFullscreenAdVisible(bool visible) {
  RawState().fullscreenAdVisibleField = visible;
  // The flag and the query are in place before the notice, so code that runs during it can read
  // the new value.
  PauseManager::SetFullscreenAdQuery(&AdsInterop::isFullscreenAdVisible);
  PauseManager::NotifyFullscreenAdVisibility(visible);
}

// The accessors carry functions instead of a reference to the state, so each subscription looks up
// the state of the run it happens in.
EventAccessor<AdTypeFlags> AdsInterop::OnEnabledAdsChanged() { return {&AddEnabledHandler, &RemoveEnabledHandler}; }
EventAccessor<bool> AdsInterop::OnMuteSoundsChanged() { return {&AddMuteHandler, &RemoveMuteHandler}; }
EventAccessor<bool> AdsInterop::OnFullscreenAdVisibilityChanged() { return PauseManager::OnFullscreenAdVisibilityChanged(); }

}  // namespace framework
