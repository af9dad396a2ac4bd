/*
 * Connects a settings toggle to the master volume, the vibration or one group's mute. CurrentValue
 * reads the state for OnEnable to show, and OnValueChanged writes the player's change back to the
 * same place. The active flag separates the two directions.
 */
#include "content/audio/AudioToggle.h"

#include "content/audio/AudioControllerBase.h"
#include "content/audio/Vibration.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace content {
namespace {

// Gives -1 for types without a group; the callers here ask only for FX, Music and Voice.
int GroupOf(AudioToggle::ToggleType type) {
  switch (type) {
    case AudioToggle::ToggleType::FX:
      return AudioGroupSettings::FX;
    case AudioToggle::ToggleType::Music:
      return AudioGroupSettings::MUSIC;
    case AudioToggle::ToggleType::Voice:
      return AudioGroupSettings::VOICE;
    default:
      return -1;
  }
}

}  // namespace

void AudioToggle::Awake() {
  if (type == ToggleType::MusicDeprecated ||
      (type == ToggleType::Vibro && !Vibration::IsAllowPlatform(engine::Application::Platform()))) {
    // A hidden toggle skips the base Awake.
    gameObject()->SetActive(false);
    return;
  }
  ToggleButton::Awake();
}

void AudioToggle::OnEnable() {
  // Setting the toggle may report a value change; while active is false OnValueChanged ignores it,
  // so showing a state does not write it back.
  active = false;
  if (toggle) toggle->SetIsOn(CurrentValue(type));
  active = true;
}

bool AudioToggle::CurrentValue(ToggleType type) {
  switch (type) {
    // Anything under 0.01 counts as off, so a stored 0.005 shows as muted.
    case ToggleType::Sounds:
      // What the player stored, whatever a ride's sound slider did to the listener since.
      return AudioControllerBase::StoredVolume() < 0.01f;
    case ToggleType::Vibro:
      return !Vibration::IsEnabled();
    case ToggleType::FX:
    case ToggleType::Music:
    case ToggleType::Voice: {
      AudioStreamContainer* group = AudioControllerBase::GetGroup(GroupOf(type));
      return group && group->IsMuted();
    }
    default:
      return false;
  }
}

void AudioToggle::OnValueChanged(bool value) {
  if (!active) return;
  switch (type) {
    case ToggleType::Sounds:
      AudioControllerBase::Mute(value, true);
      break;
    case ToggleType::Vibro:
      // Inverted, because the toggle is on while vibration is off.
      Vibration::SetEnabled(!value, true);
      break;
    case ToggleType::FX:
    case ToggleType::Music:
    case ToggleType::Voice:
      if (AudioStreamContainer* group = AudioControllerBase::GetGroup(GroupOf(type))) group->Mute(value);
      break;
    default:
      break;
  }
}

}  // namespace content
