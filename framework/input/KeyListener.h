#pragma once
// KeyListener: polls a list of keys each frame (Escape from the start: the phone's
// back key arrives as Escape) and raises OnKeyPressed once for each listed key that
// went down in the frame, in the order the keys were added. Its agent sleeps
// (disabled) while nobody listens, and no key is reported while a scene is loading.
// Main thread only.

#include <functional>

#include "engine/input/KeyCode.h"
#include "framework/events/EventAccessor.h"
#include "framework/services/AgentObject.h"

namespace framework {

class KeyListener : public AgentObject<KeyListener> {
 public:
  // Subscribing makes the agent and wakes it; removing the last subscriber puts it
  // to sleep.
  static EventAccessor<engine::KeyCode> OnKeyPressed();

  // Lists the key (once) and subscribes on_pressed when given.
  static void AddKey(engine::KeyCode key, engine::Action<engine::KeyCode> on_pressed = {});
  // Unlists the key; with no key left the agent sleeps.
  static void RemoveKey(engine::KeyCode key);

  // How the listener asks whether a scene is loading; the scene loader sets it.
  // Without one, no scene is ever loading.
  static void SetLoadingLevelQuery(std::function<bool()> isLoadingLevel);

  void Update() override;

 protected:
  void OnAgentAwake() override;
};

}  // namespace framework
