#pragma once
// OrientationMonitor: tells when the screen turns between landscape and portrait.
// Its agent watches the orientation each frame while someone listens and sleeps
// (disabled) otherwise; in an app that cannot turn between the two (both landscape
// or both portrait rotations off) subscribing does nothing. Main thread only.

#include "framework/events/EventAccessor.h"
#include "framework/events/SafeEvent.h"
#include "framework/services/AgentObject.h"

namespace framework {

class OrientationMonitor : public AgentObject<OrientationMonitor> {
 public:
  static EventAccessor<> OnOrientationChanged();
  // The orientation the agent last saw.
  static bool IsLandscape();
  // Whether the screen is in landscape now.
  static bool CheckLandscapeOrientation();

  bool landscape = false;

  void Update() override;

 protected:
  void OnAgentAwake() override;

 private:
  static SafeEvent<>& changed();
  static void AddHandler(engine::Action<> handler);
  static void RemoveHandler(const engine::Action<>& handler);
};

}  // namespace framework
