#pragma once
// PluginThread: the threads on which the stand-ins of the maker's Android plug-ins call
// their listeners, as the real plug-ins do from threads of their own. Each call runs on
// a new thread; the threads of a run are joined when the engine shuts down.

#include <functional>

namespace platform {

class PluginThread {
 public:
  static void Run(std::function<void()> work);
  // Waits for every thread started so far (tests).
  static void JoinAll();
};

}  // namespace platform
