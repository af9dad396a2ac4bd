#pragma once
// AccessGateWindow: a code entry built on a new simple canvas. The window root
// "AccessGate" (anchors (0.2, 0.25) to (0.8, 0.65)) stacks a PIN field (digits only),
// the button "Enter" and the button "Cancel".
//
// Enter: when the typed text equals the code (an empty entry never does), the window
// goes away when asked to, and OnSuccess is raised with the cancel scene's name. A
// wrong code does nothing: no message, the entry stays. Cancel: without a scene name
// the window goes away; otherwise that scene is loaded, replacing the current one.
//
// The code is kept only to compare it; it is never logged or shown. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/events/SafeEvent.h"
#include "framework/ui/CanvasConstructor.h"

namespace engine {
class InputField;
}

namespace framework {

class AccessGateWindow : public CanvasConstructor, public std::enable_shared_from_this<AccessGateWindow> {
 public:
  static constexpr const char* kRootName = "AccessGate";

  // Build one with Open: the buttons keep the window alive while they exist.
  AccessGateWindow(std::string code, std::function<void(const std::string&)> onSuccess,
                   std::string returnToSceneOnCancel, bool destroyWindowOnSuccses);

  template <typename T = AccessGateWindow>
  static std::shared_ptr<T> Open(std::string code, std::function<void(const std::string&)> onSuccess,
                                 std::string returnToSceneOnCancel, bool destroyWindowOnSuccses) {
    auto window = std::make_shared<T>(std::move(code), std::move(onSuccess), std::move(returnToSceneOnCancel),
                                      destroyWindowOnSuccses);
    window->WireButtons();
    return window;
  }

  SafeEvent<std::string> OnSuccess;
  engine::Ref<engine::InputField> passwordInput;
  bool destroyWindowOnSuccses = false;
  std::string returnToSceneOnCancel;

  void CheckValidPassword();
  // Destroys the window's canvas.
  void DestroyWindow();
  void CancelGate();
  void LoadFirstScene() { CancelGate(); }

 private:
  void WireButtons();

  std::string targetValue;
  engine::Ref<engine::GameObject> canvas_;
};

}  // namespace framework
