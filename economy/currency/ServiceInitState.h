#pragma once
// Start-up state of the currency manager, the remote configuration provider and the
// catalogue.

namespace economy {

enum class ServiceInitState : int { Uninitialized = 0, Initializing = 1, Initialized = 2 };

}  // namespace economy
