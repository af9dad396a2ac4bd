/*
 * Follows one group's mute by subscribing to its groupMuted action and copying the current state
 * at once, since the action only tells of later changes.
 */
#include "content/audio/AudioGroupMember.h"

#include "content/audio/AudioControllerBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace content {

void AudioGroupMember::Awake() { Subscribe(); }

void AudioGroupMember::SetGroup(int group) {
  // Setting the same group again does nothing only if already subscribed; otherwise it subscribes
  // now.
  if (group == group_ && subscribed_ == group) return;
  Unsubscribe();
  group_ = group;
  Subscribe();
}

void AudioGroupMember::Subscribe() {
  AudioStreamContainer* group = AudioControllerBase::GetGroup(group_);
  if (!group) return;
  group->groupMuted += engine::Action<bool>::Bind(this, &AudioGroupMember::OnGroupMuted);
  subscribed_ = group_;
  Apply();
}

void AudioGroupMember::Unsubscribe() {
  // Checked here first because GetGroup logs an error for an index out of range.
  if (subscribed_ < 0 || subscribed_ >= AudioControllerBase::GroupCount()) return;
  if (AudioStreamContainer* group = AudioControllerBase::GetGroup(subscribed_)) {
    group->groupMuted -= engine::Action<bool>::Bind(this, &AudioGroupMember::OnGroupMuted);
  }
  subscribed_ = -1;
}

void AudioGroupMember::Apply() {
  AudioStreamContainer* group = subscribed_ >= 0 ? AudioControllerBase::GetGroup(subscribed_) : nullptr;
  OnGroupMuted(group && group->IsMuted());
}

void AudioGroupMember::OnGroupMuted(bool muted) {
  // Looks the sources up on each change, so ones added since are included.
  for (auto* source : gameObject()->GetComponents<engine::AudioSource>()) source->SetMute(muted);
}

}  // namespace content
