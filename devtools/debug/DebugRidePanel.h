#pragma once
// DebugRidePanel: the ride scene's own debug controls, on a canvas of their own above
// the HUD ("DebugCanvas") so that they do not depend on its layout. The panel
// "DebugGamePanel" shows only when the debug switch was on when the ride started:
// the god-mode, traffic and (hidden) jump buttons, the distance along the road, the
// way back to the menu, and the toggle of the car-spec editor.

namespace engine {
class GameObject;
}

namespace devtools {

class DebugRidePanel {
 public:
  DebugRidePanel() = delete;

  static constexpr const char* kCanvasName = "DebugCanvas";
  static constexpr const char* kPanelName = "DebugGamePanel";

  // Builds the canvas into the scene being built; answers it.
  static engine::GameObject* Build();
};

}  // namespace devtools
