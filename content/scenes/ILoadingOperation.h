#pragma once
// ILoadingOperation: one step of a loading-screen run (a scene switch, a room's map
// load, a list of remote assets). The loading screen polls its progress once a frame
// while its task runs.

#include <string>

#include "engine/core/Task.h"

namespace content {

class ILoadingOperation {
 public:
  virtual ~ILoadingOperation() = default;
  // A label of the step; the loading screen does not show it.
  virtual std::string Description() const = 0;
  // The step's own progress, 0 to 1.
  virtual float Progress() const = 0;
  // Starts the step; the task completes when it has ended, succeeded or failed.
  virtual engine::Task Load() = 0;
};

}  // namespace content
