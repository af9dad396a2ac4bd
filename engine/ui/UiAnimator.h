#pragma once
// UiAnimator: plays named UiAnimationClips on an interface template, one at a
// time, on scaled game time (Normal) or real time (UnscaledTime). SetTrigger
// plays the clip named after the trigger ("Show", "Hide"). Rewind, Play, Sample
// and Stop work by clip name, so "rewind, play, sample, stop" leaves the element
// on the clip's first frame, at rest.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiAnimationClip.h"

namespace engine {

enum class AnimatorUpdateMode : int { Normal = 0, UnscaledTime = 1 };

class UiAnimator : public Behaviour {
 public:
  // Adds a clip, replacing one of the same name.
  void AddClip(UiAnimationClip clip);
  const UiAnimationClip* GetClip(std::string_view name) const;
  // 0 for an unknown clip.
  float ClipLength(std::string_view name) const;

  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // Plays the clip from its start; false for an unknown clip.
  bool Play(std::string_view name);
  // Plays the clip named after the trigger; unknown triggers are ignored.
  void SetTrigger(std::string_view name) { Play(name); }
  // Stops the clip when it is the current one.
  void Stop(std::string_view name);
  void Stop() { playing_ = false; }
  // Makes the clip current at its start, playing or not as before.
  void Rewind(std::string_view name);
  // Applies the current clip at its current time now.
  void Sample();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  // The current clip's name, or empty.
  std::string CurrentClip() const;
  float CurrentTime() const { return time_; }

  void Update() override;

 private:
  int Find(std::string_view name) const;
  void Apply(const UiAnimationClip& clip, float time);

  std::vector<UiAnimationClip> clips_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
