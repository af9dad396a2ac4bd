/*
 * Keeps the requested keyboard state in UiSystem's state and passes it to the installed handler.
 */
#include "engine/ui/OnScreenKeyboard.h"

#include "engine/core/Debug.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
void Tell() {
  auto& s = UiSystem::State();
  if (!s.keyboardHandler) return;
  try {
    s.keyboardHandler(s.keyboardVisible, s.keyboardType);
  } catch (...) {
    // Logged here so that a throwing handler does not unwind into the caller of Open or Close.
    Debug::LogException(std::current_exception());
  }
}
}  // namespace

void OnScreenKeyboard::SetHandler(Handler handler) { UiSystem::State().keyboardHandler = std::move(handler); }

// Writes the state before Tell, so a handler that calls IsVisible sees the new value. Unlike
// Close, it notifies even when nothing changed.
void OnScreenKeyboard::Open(ContentType type) {
  UiSystem::State().keyboardVisible = true;
  UiSystem::State().keyboardType = type;
  Tell();
}

void OnScreenKeyboard::Close() {
  if (!UiSystem::State().keyboardVisible) return;
  UiSystem::State().keyboardVisible = false;
  Tell();
}

bool OnScreenKeyboard::IsVisible() { return UiSystem::State().keyboardVisible; }
ContentType OnScreenKeyboard::Type() { return UiSystem::State().keyboardType; }

}  // namespace engine
