#pragma once
// OnScreenKeyboard: the request for the device's on-screen keyboard that input
// fields make when they take focus. The device backend installs a handler that
// opens or closes the real keyboard (and feeds typed text back through
// EventSystem::InjectText); headless runs only record the request. Reset at shut-down.

#include <functional>

namespace engine {

enum class ContentType : int { Standard = 0, IntegerNumber = 1, Pin = 2 };

class OnScreenKeyboard {
 public:
  using Handler = std::function<void(bool visible, ContentType type)>;
  static void SetHandler(Handler handler);

  static void Open(ContentType type);
  static void Close();
  static bool IsVisible();
  static ContentType Type();
};

}  // namespace engine
