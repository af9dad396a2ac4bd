#pragma once
// SoonPopup: an announcement popup, at the root of its template. StartShow waits the
// start delay (scaled time), shows the canvas for the duration and hides it; a tap on
// the template's full-screen blocker hides it at once. ShowPopup is raised when the
// show starts, HidePopup when it hides.
//
// The template "Popups/SoonRoads" (built in code) announces new roads.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
}
namespace framework {
class CanvasBlocker;
}

namespace economy {

class SoonPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSoonRoadsTemplate = "Popups/SoonRoads";

  engine::Event<> ShowPopup;
  engine::Event<> HidePopup;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<framework::CanvasBlocker> canvasBlocker;

  // Registers the popup templates built in code.
  static void RegisterTemplates();

  void StartShow(float startDelay, float duration);
  void Hide();
  // True from StartShow until the popup has hidden.
  bool IsShowing() const { return m_routine.IsRunning(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Show(float startDelay, float duration);
  void Close();

  engine::RoutineHandle m_routine;
};

}  // namespace economy
