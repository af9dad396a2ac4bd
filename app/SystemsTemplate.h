#pragma once
// The template "Systems": the game's persistent components, instantiated once at
// start-up as "[BOOT] Systems" (framework::Bootstrapper). Managers join it as they land.

namespace app {

void RegisterSystemsTemplate();

}  // namespace app
