#pragma once
// Notification: the quest toast, the resource template "Notification" built in code:
// its own overlay canvas with a panel at the top of the screen whose background wipes
// in, stays, and wipes out again with the completed quest's description. It runs on
// real time and keeps running while the game is paused.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace quests {

class Notification : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Notification";
  // Above the game's screens, below the service overlay.
  static constexpr int kSortingOrder = 30000;

  engine::Ref<engine::RectTransform> _notificationRoot;
  engine::Ref<engine::Image> _filler;
  engine::Ref<engine::Text> _questDescription;
  float _showHideDuration = 0.35f;
  float _showDuration = 2.5f;

  // Registers the template (again: the latest registration stands).
  static void RegisterTemplate();

  // Shows one toast; answers its sequence.
  engine::Sequence Show(const std::string& description);
  const engine::Sequence& sequence() const { return _sequence; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPause(bool paused);
  void HideRoot();

  engine::Sequence _sequence;
  bool m_subscribed = false;
};

}  // namespace quests
