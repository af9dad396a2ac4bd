#pragma once
// ApplicationEventAgent: the engine's application notices as safe events, and the
// preference store's flush. It saves the store when the application goes to the
// background, loses focus or quits, after raising the event, whether or not anyone
// subscribed: the phone may end a backgrounded game without a quit notice. Its
// callbacks run after every other component's, so what they write in their own
// notice handlers is saved too. The framework makes the agent before the first scene.
// Main thread only.

#include <climits>

#include "framework/events/EventAccessor.h"
#include "framework/services/AgentObject.h"

namespace framework {

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
 public:
  // Subscribing makes sure the agent exists.
  static EventAccessor<bool> OnPause();  // true: to the background
  static EventAccessor<bool> OnFocus();  // true: focus gained
  static EventAccessor<> OnQuit();

  int ExecutionOrder() const override { return INT_MAX; }
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
};

}  // namespace framework
