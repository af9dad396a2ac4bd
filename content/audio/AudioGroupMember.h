#pragma once
// AudioGroupMember: keeps the audio sources of its object muted while an audio group
// is muted, for sound that plays outside the group's pool of clips: a car's engine
// synthesizer, a traffic car's hum, the music player. Main thread only.

#include "content/audio/AudioGroupSettings.h"
#include "engine/core/Behaviour.h"

namespace content {

class AudioGroupMember : public engine::Behaviour {
 public:
  int Group() const { return group_; }
  void SetGroup(int group);
  // Mutes or unmutes every audio source of the object as the group is.
  void Apply();

  // Subscribes to the group's mute; the subscription ends with the component.
  void Awake() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnGroupMuted(bool muted);

  int group_ = AudioGroupSettings::FX;
  int subscribed_ = -1;
};

}  // namespace content
