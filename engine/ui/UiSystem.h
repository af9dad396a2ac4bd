#pragma once
// UiSystem: the user interface's module state and frame hooks, created on first
// use after Engine::Init and dropped at shut-down.
//   Input phase (order 100, after the input backends): the current event system
//     handles the pointer samples of this frame.
//   LateUpdate phase (order 1000, after the behaviours): root canvases follow the
//     screen size and the scaler, then the layout groups and fitters run.
//   Render phase (order -100, before the renderer): the canvases' graphics are
//     turned into UiDrawCommands, back to front (the queue is cleared first).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/OnScreenKeyboard.h"

namespace engine {

class Canvas;
class EventSystem;
class Font;
class PhysicsRaycaster;

class UiSystem {
 public:
  struct Data {
    std::vector<Ref<Canvas>> canvases;   // enabled canvases, in the order they were enabled
    Ref<EventSystem> currentEventSystem;
    std::vector<Ref<PhysicsRaycaster>> physicsRaycasters;   // enabled ones
    std::shared_ptr<Font> defaultFont;
    OnScreenKeyboard::Handler keyboardHandler;
    bool keyboardVisible = false;
    ContentType keyboardType = ContentType::Standard;
  };
  // The module state; first use hooks the module into the frame.
  static Data& State();

  static void RegisterCanvas(Canvas* canvas);
  static void UnregisterCanvas(Canvas* canvas);
  // Enabled canvases still alive, in the order they were enabled.
  static std::vector<Canvas*> Canvases();

  // Root canvas sizes, then layout. Also run by Canvas::ForceUpdateCanvases.
  static void UpdateCanvases();
  // Builds and submits this frame's draw commands.
  static void SubmitDrawCommands();
};

}  // namespace engine
