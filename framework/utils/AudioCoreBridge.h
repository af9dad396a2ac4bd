#pragma once
// AudioCoreBridge: how framework code reaches the audio module without depending on
// it. The audio module plugs itself in when it starts; until then (or when it is
// missing) the calls do nothing.

#include <functional>

namespace framework {

class AudioCoreBridge {
 public:
  // Every audio group follows the time scale with its pitch (true) or stops (false).
  static void ChangeHandleTimeScaleForAudio(bool handle);
  static void SetHandler(std::function<void(bool)> changeHandleTimeScale);
};

}  // namespace framework
