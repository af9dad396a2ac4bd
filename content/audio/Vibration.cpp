/*
 * Gates haptic calls behind one per-run state that starts unknown and is read from the preferences
 * when first needed. Vibrate checks for a device on its first allowed call and moves the state to
 * unavailable if there is none or a call throws. From there neither ReadStored nor SetEnabled
 * brings it back in the same run.
 */
#include "content/audio/Vibration.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "engine/device/Haptics.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/utils/Utils.h"

namespace content {
namespace {

struct VibrationState {
  int valid_state = Vibration::kUnknown;
  bool lookedUp = false;  // the vibrator was looked for
  std::vector<engine::Action<bool>> onVibroEnabled;
};

VibrationState& State() { return engine::RunState<VibrationState>(); }

void ReadStored(VibrationState& s) {
  // Only the unknown state is replaced, so a choice made without saving, or the unavailable state,
  // is kept. A stored 1 means on; another number, such as 0 or 2, means off.
  if (s.valid_state == Vibration::kUnknown) {
    s.valid_state = engine::PlayerPrefs::GetInt(Vibration::kEnabledKey, 1) == 1 ? Vibration::kOn : Vibration::kOff;
  }
}

void AddHandler(engine::Action<bool> handler) {
  auto& list = State().onVibroEnabled;
  for (const auto& h : list) {
    // A handler equal to one already listed is not added again, so subscribing twice still gives
    // one call per change.
    if (h == handler) return;
  }
  list.push_back(std::move(handler));
}

void RemoveHandler(const engine::Action<bool>& handler) { std::erase(State().onVibroEnabled, handler); }

}  // namespace

framework::EventAccessor<bool> Vibration::OnVibroEnabled() { return {&AddHandler, &RemoveHandler}; }

// The raw state: it does not read the preferences, so it stays kUnknown until another method
// settles it.
int Vibration::valid_state() { return State().valid_state; }

void Vibration::Vibrate(std::int64_t milliseconds) {
  VibrationState& s = State();
  ReadStored(s);
  if (s.valid_state != kOn) return;
  try {
    if (!s.lookedUp) {
      s.lookedUp = true;
      if (!engine::Haptics::Available()) {
        s.valid_state = kUnavailable;
        engine::Debug::LogWarning("Vibration: nothing on this device can vibrate; vibration is off for this run");
        return;
      }
    }
    engine::Haptics::Vibrate(milliseconds);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Vibration: the vibrator was not found");
    s.valid_state = kUnavailable;
  }
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
  VibrationState& s = State();
  if (save_settings) {
    engine::PlayerPrefs::SetInt(kEnabledKey, enabled ? 1 : 0);
    framework::NextFrameCall::SavePrefs();
  }
  // On a device that cannot vibrate the choice is still saved and announced, but IsEnabled goes on
  // answering false.
  if (s.valid_state != kUnavailable) s.valid_state = enabled ? kOn : kOff;
  // Iterates over a copy because a handler may subscribe or unsubscribe while it runs, which would
  // invalidate iterators of the live list.
  auto handlers = s.onVibroEnabled;
  for (const auto& handler : handlers) {
    try {
      handler(enabled);
    } catch (...) {
      // A throwing handler is logged and the ones after it are still called.
      framework::Utils::LogException(std::current_exception(), "Vibration");
    }
  }
}

bool Vibration::IsEnabled() {
  VibrationState& s = State();
  ReadStored(s);
  return s.valid_state == kOn;
}

bool Vibration::IsAllowPlatform(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android;
}

}  // namespace content
