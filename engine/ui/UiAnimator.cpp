/*
 * Plays one clip at a time from a list looked up by name. Play and Rewind choose the current clip
 * and reset the clock, Update advances the clock and maps it to a clip time, and Apply writes each
 * track's value to its target. Stop only clears the playing flag, so the current clip and its time
 * remain for Sample to use.
 */
#include "engine/ui/UiAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int UiAnimator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// A clip of the same name is replaced in its slot, so the index in current_ stays valid.
void UiAnimator::AddClip(UiAnimationClip clip) {
  if (int i = Find(clip.name); i >= 0) {
    clips_[static_cast<std::size_t>(i)] = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
}

// The pointer leads into the clip list, so adding a clip may invalidate it.
const UiAnimationClip* UiAnimator::GetClip(std::string_view name) const {
  int i = Find(name);
  return i < 0 ? nullptr : &clips_[static_cast<std::size_t>(i)];
}

float UiAnimator::ClipLength(std::string_view name) const {
  const UiAnimationClip* clip = GetClip(name);
  return clip ? clip->Length() : 0.0f;
}

// Restarts from 0 even if the clip is already playing. An unknown name leaves the present playback
// as it was, and no pose is written until Update or Sample.
bool UiAnimator::Play(std::string_view name) {
  int i = Find(name);
  if (i < 0) return false;
  current_ = i;
  time_ = 0.0f;
  playing_ = true;
  return true;
}

void UiAnimator::Stop(std::string_view name) {
  if (current_ >= 0 && clips_[static_cast<std::size_t>(current_)].name == name) playing_ = false;
}

// Makes the named clip current without starting or stopping playback.
void UiAnimator::Rewind(std::string_view name) {
  int i = Find(name);
  if (i < 0) return;
  current_ = i;
  time_ = 0.0f;
}

void UiAnimator::Sample() {
  if (current_ >= 0) Apply(clips_[static_cast<std::size_t>(current_)], time_);
}

bool UiAnimator::IsPlaying(std::string_view name) const {
  return playing_ && current_ >= 0 && clips_[static_cast<std::size_t>(current_)].name == name;
}

std::string UiAnimator::CurrentClip() const {
  return current_ >= 0 ? clips_[static_cast<std::size_t>(current_)].name : std::string();
}

void UiAnimator::Update() {
  if (!playing_ || current_ < 0) return;
  const UiAnimationClip& clip = clips_[static_cast<std::size_t>(current_)];
  time_ += updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const float length = clip.Length();
  float at = time_;
  switch (clip.wrapMode) {
    case ClipWrapMode::Once:
      if (time_ >= length) {
        // Clamped so that the Apply below still writes the exact end pose in the frame where
        // playback stops.
        time_ = at = length;
        playing_ = false;
      }
      break;
    // time_ keeps growing and only the sampled time is folded: for length 2 and time 2.5, Loop
    // samples 0.5 and PingPong 1.5. A clip of length 0 samples 0.
    case ClipWrapMode::Loop: at = length > 0.0f ? Mathf::Repeat(time_, length) : 0.0f; break;
    case ClipWrapMode::PingPong: at = length > 0.0f ? Mathf::PingPong(time_, length) : 0.0f; break;
  }
  Apply(clip, at);
}

void UiAnimator::Apply(const UiAnimationClip& clip, float time) {
  for (const UiAnimationTrack& track : clip.tracks) {
    // The path is resolved on every call, and a track whose target is not found is skipped while
    // the others still apply.
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) continue;
    const Vector4 v = track.Evaluate(time);
    GameObject* go = target->gameObject();
    switch (track.property) {
      case AnimatedProperty::Position:
        if (auto* rt = dynamic_cast<RectTransform*>(target)) {
          rt->SetAnchoredPosition(Vector2(v.x, v.y));
        } else {
          target->SetLocalPosition(Vector3(v.x, v.y, v.z));
        }
        break;
      case AnimatedProperty::Scale: target->SetLocalScale(Vector3(v.x, v.y, v.z)); break;
      case AnimatedProperty::Alpha:
        // A CanvasGroup takes precedence; only without one is the Graphic's alpha changed, with
        // its red, green and blue kept.
        if (auto* group = go->GetComponent<CanvasGroup>()) {
          group->SetAlpha(v.x);
        } else if (auto* g = go->GetComponent<Graphic>()) {
          Color c = g->color();
          c.a = v.x;
          g->SetColor(c);
        }
        break;
      case AnimatedProperty::Color:
        if (auto* g = go->GetComponent<Graphic>()) g->SetColor(Color(v.x, v.y, v.z, v.w));
        break;
    }
  }
}

}  // namespace engine
