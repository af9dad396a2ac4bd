#pragma once
// UiAnimationClip: a named animation of interface elements for UiAnimator: tracks
// of keyframed values, each on the animator's object or a child by path ("Panel",
// "Panel/Icon"), interpolated linearly between keys and held before the first and
// after the last.
//   Position  the anchored position (x, y) of a RectTransform, else the local position (x, y, z)
//   Scale     the local scale (x, y, z)
//   Alpha     (x) of a CanvasGroup on the object, else of its Graphic's colour
//   Color     (x, y, z, w) of the Graphic's colour
// Its length is the time of its last key.

#include <string>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

enum class AnimatedProperty : int { Position = 0, Scale = 1, Alpha = 2, Color = 3 };
// Once: plays to the end and stops there; Loop: starts over; PingPong: back and forth.
enum class ClipWrapMode : int { Once = 0, Loop = 1, PingPong = 2 };

struct UiKeyframe {
  float time = 0.0f;
  Vector4 value;
};

struct UiAnimationTrack {
  std::string path;   // empty: the animator's own object
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<UiKeyframe> keys;   // in time order

  Vector4 Evaluate(float time) const;
};

struct UiAnimationClip {
  std::string name;
  ClipWrapMode wrapMode = ClipWrapMode::Once;
  std::vector<UiAnimationTrack> tracks;

  float Length() const;
};

}  // namespace engine
