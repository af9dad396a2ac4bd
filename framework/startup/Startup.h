#pragma once
// The framework's start-up: its hooks in the engine's two start-up phases. Call
// RegisterStartup after engine::Engine::Init and before Boot.
//
// Before the first scene: the project settings are loaded (which sets AwakeStatic),
// the service container is made with the next-frame queue's and the application
// events' agents, and Bootstrapper builds "[BOOT] Systems". After the first scene, the
// framework's own hooks (the pause manager, the scene loader's move from "InitScene"
// to the first scene, the tweening settings, the localization) ask AwakeStatic first,
// so the project settings can switch them all off; the road-system cache starts there
// too, always.

#include <functional>
#include <string>

namespace framework {

void RegisterStartup();

// Registers a hook after the first scene that first asks AwakeStatic::Done: with
// static_awake_initialization off it ends there and does nothing else.
void AddStaticAwakeHook(std::string name, std::function<void()> hook);

}  // namespace framework
