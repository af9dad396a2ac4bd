#pragma once
// The game's start-up: the scene registry and build list, the templates and the
// start-up hooks, registered explicitly on a freshly initialised engine.

#include "app/CommandLine.h"

namespace app {

// Registers everything the game needs; call after engine::Engine::Init and before Boot.
void RegisterGame(const CommandLine& options);

}  // namespace app
