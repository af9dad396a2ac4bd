#pragma once
// IReleaseEvent: raised when an object made by the remote content catalogue is done
// with, so that its instance is given back. ComponentReleaseEvent raises it when the
// object is destroyed.

#include "engine/core/Event.h"

namespace content {

class IReleaseEvent {
 public:
  virtual ~IReleaseEvent() = default;
  virtual engine::Event<>& Released() = 0;
};

}  // namespace content
