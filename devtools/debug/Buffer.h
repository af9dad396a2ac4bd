#pragma once
// Buffer: run-wide flags. GarageImmediateInMenu is set when the player leaves a ride
// for the menu; the menu reads and clears it when it starts and then opens the garage
// at once. DebugEnabled is the testers' debug switch: off at start, switched on once
// (EnableDebug) and never off in a run. Both last for the run (they survive scene
// changes); main thread only.

#include "engine/core/Event.h"

namespace devtools {

class Buffer {
 public:
  static bool GarageImmediateInMenu();
  static void SetGarageImmediateInMenu(bool value);

  static bool DebugEnabled();
  // Raised when the debug switch goes on.
  static engine::Event<>& OnDebugEnabled();
  static void EnableDebug();
};

}  // namespace devtools
