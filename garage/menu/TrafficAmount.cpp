/*
 * Carries the density from the stored preference to the slider, and from the slider to the session
 * and back to storage.
 */
#include "garage/menu/TrafficAmount.h"

#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "framework/context/GameContext.h"

namespace garage {

void TrafficAmount::OnEnable() {
  if (trafficAmount) trafficAmount->SetValue(static_cast<float>(engine::PlayerPrefs::GetInt(kPrefsKey, 0)));
}

void TrafficAmount::OnValueChanged(int /*unused*/) {
  if (!trafficAmount) return;
  // The cast drops the fraction, so 2.9 becomes 2 for both the session and the preference.
  const int value = static_cast<int>(trafficAmount->Value());
  if (economy::GameSession* session = framework::GameContext::GameSession()) {
    if (auto* choices = session->UserGameDataContainer()) choices->SetTrafficAmount(value);
  }
  engine::PlayerPrefs::SetInt(kPrefsKey, value);
}

}  // namespace garage
