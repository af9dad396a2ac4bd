#pragma once
// How a framework scene transition covers the screen; stored by number.

#include <cstdint>

namespace content {

enum class TransitionMethod : std::int32_t {
  Default = 0,  // the project settings' method
  Tween = 1,    // fade
  None = 2,     // no fade, duration 0
};

}  // namespace content
