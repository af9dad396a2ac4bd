#pragma once
// EnetLibrary: starts the ENet library once per process, before the first host is
// made; safe from any thread.

namespace platform::rooms {

class EnetLibrary {
 public:
  EnetLibrary() = delete;
  // False when ENet could not start (logged by the caller).
  static bool Start();
};

}  // namespace platform::rooms
