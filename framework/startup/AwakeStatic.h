#pragma once
// AwakeStatic: the switch that turns off the framework's own start-up hooks at once.
// It is on until the project settings are loaded, then follows their
// static_awake_initialization. Every hook it governs calls Done first: a switched-off
// hook ends there with SkipAwakeStatic, which the engine's start-up logs.

#include <exception>

namespace framework {

class AwakeStatic {
 public:
  class SkipAwakeStatic : public std::exception {
   public:
    const char* what() const noexcept override { return "by WYN Settings."; }
  };

  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Returns while enabled; otherwise throws SkipAwakeStatic. It does not load the
  // settings itself: a start-up hook before the first scene does.
  static void Done();
};

}  // namespace framework
