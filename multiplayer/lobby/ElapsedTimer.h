#pragma once
// ElapsedTimer: the lobby clock. It restarts at "00:00" whenever it is enabled and,
// while it runs (autoStart, or after StartTimer), counts real time and shows it as
// minutes and seconds ("01:15" after 75.5 s). The quick game records its value when
// the game starts.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace multiplayer {

class ElapsedTimer : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> timer;
  bool autoStart = false;
  float _elapsedTime = 0.0f;

  float ElapsedTime() const { return _elapsedTime; }
  void StartTimer() { autoStart = true; }
  // Back to 0 and "00:00".
  void ResetTimer();

  // "{minutes:00}:{seconds:00}" of whole minutes and whole seconds.
  static std::string Format(float seconds);

  void OnEnable() override;
  void Update() override;
};

}  // namespace multiplayer
