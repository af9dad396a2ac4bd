#pragma once
// NextFrameCall: actions run on the main thread in the next frame. The one entry of
// the framework that any thread may call (Add, AddOneTimeCall, Contains, SavePrefs).
//
// Actions wait in a locked queue. Each Add hands a run of the queue to the engine's
// main-thread queue (engine::MainThread), which the main loop drains once per frame;
// that run takes everything queued, calls it in order outside the lock (an exception
// is logged with the prefix "NextFrameCall" and the next action runs) and happens at
// most once per frame, so an action added while the queue runs waits for the next
// frame. The queue runs while its agent, a component on the service container, is
// enabled. The agent is only ever made on the main thread: by Add when called there,
// else by the queue's run.

#include "engine/core/Action.h"
#include "framework/services/AgentObject.h"

namespace framework {

class NextFrameCall : public AgentObject<NextFrameCall> {
 public:
  static void Add(engine::Action<> action);
  // Adds the action unless an equal one is already waiting (actions taken out for the
  // current frame's run do not count).
  static void AddOneTimeCall(engine::Action<> action);
  // Saves the preference store in the next frame, once however often it is asked.
  static void SavePrefs();
  static bool Contains(const engine::Action<>& action);
  // True when the action is refused: an empty action logs an error.
  static bool ValidateCall(const engine::Action<>& action);

 private:
  static void Enqueue(engine::Action<> action, bool oneTime);
  static void EnsureAgent();
  static void RunQueue();
};

}  // namespace framework
