/*
 * Keeps copied text in SDL's clipboard while its video subsystem runs, and in one string in memory
 * otherwise, choosing anew on each call.
 */
#include "engine/device/Clipboard.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

std::optional<std::string>& Memory() {
  static std::optional<std::string> text;
  return text;
}

std::string& Buffer() {
  auto& text = Memory();
  if (!text) {
    text.emplace();
    // Registered only when the string is first created, so a run adds one hook and the next run
    // starts without its text.
    Engine::AddShutdownHook([] { Memory().reset(); });
  }
  return *text;
}

}  // namespace

std::string Clipboard::Text() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return Buffer();
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void Clipboard::SetText(std::string_view text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    Buffer() = text;
    return;
  }
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    Debug::LogWarning(Str("Clipboard: cannot copy: ", SDL_GetError()));
  }
}

}  // namespace engine
