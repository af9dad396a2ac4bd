#pragma once
// Behaviour: a component that can be enabled and disabled, and that hosts routines.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  // Runs OnEnable/OnDisable at once when the object is active in the hierarchy.
  void SetEnabled(bool enabled);

  // Starts a routine on this behaviour; its first step runs before this returns.
  // An inactive host logs an error and answers an empty handle. Routines stop when
  // they finish, when stopped, or when the host's object is deactivated or the host
  // is destroyed (disabling the behaviour alone does not stop them).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
};

}  // namespace engine
