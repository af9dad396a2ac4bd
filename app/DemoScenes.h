#pragma once
// Scenes that show an engine module on its own, opened with --scene NAME:
//   "UiDemo"  a canvas of buttons, a slider, a toggle, a masked scroll list, rich
//             text and a tweened panel.

namespace app {

void RegisterDemoScenes();

}  // namespace app
