#pragma once
// AudioToggle: a settings toggle for the sound: Sounds (the master volume, stored),
// Vibro (vibration, stored; shown on Android only), FX, Music and Voice (the audio
// groups' mute, for this run only). The toggle is on while the sound is off. It shows
// the current state when it is enabled without acting on it.

#include "framework/ui/ToggleButton.h"

namespace content {

class AudioToggle : public framework::ToggleButton {
 public:
  enum class ToggleType : int { MusicDeprecated = 0, Sounds = 1, Vibro = 2, FX = 3, Music = 4, Voice = 5 };

  ToggleType type = ToggleType::Sounds;
  bool active = false;  // false until the toggle has shown its value

  void Awake() override;
  void OnEnable() override;

  // The state the toggle shows: on for muted or off.
  static bool CurrentValue(ToggleType type);

 protected:
  void OnValueChanged(bool value) override;
};

}  // namespace content
