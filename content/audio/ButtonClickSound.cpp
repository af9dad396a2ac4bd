/*
 * Plays the click sound and vibrates; pointer clicks and direct callers share the static Click, so
 * both get the same response.
 */
#include "content/audio/ButtonClickSound.h"

#include "content/audio/AudioControllerBase.h"
#include "content/audio/Vibration.h"
#include "framework/settings/WYNSettings.h"

namespace content {

void ButtonClickSound::OnPointerClick(engine::PointerEventData&) { Click(); }

void ButtonClickSound::Click() {
  AudioControllerBase::Play(framework::WYNSettings::Settings().click_btn_sound).IgnorePause(true).Start();
  Vibration::Vibrate(kVibrationMs);
}

}  // namespace content
