#pragma once
// Engine-internal: the list of running top-level tweens and the frame hook that
// advances them (Update phase, after the behaviours). Created on first use after
// Engine::Init, dropped at shut-down.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSettings.h"

namespace engine::detail {

class TweenManager {
 public:
  // Registers a new tween with the library defaults (sequences get Linear).
  static void Add(const std::shared_ptr<TweenCore>& tween);
  // Top-level tweens that may still be alive (killed ones are pruned each frame).
  static const std::vector<std::shared_ptr<TweenCore>>& Tweens();

  static TweenSettings& Settings();
  static void Log(TweenLogLevel level, std::string_view message);
};

}  // namespace engine::detail
