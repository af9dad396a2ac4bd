/*
 * Sends a vibration request to the plugged-in handler if there is one, and otherwise to the open
 * game controllers. The handler lives in a slot that is emptied at shut-down; an empty slot and a
 * slot holding a null handler count the same.
 */
#include "engine/device/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

std::optional<Haptics::Handler>& Slot() {
  static std::optional<Haptics::Handler> handler;
  return handler;
}

void Rumble(std::int64_t milliseconds) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // Clamped before the cast to unsigned: -5 becomes 0 and 90,000 becomes 60,000 milliseconds.
  auto duration = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 60'000));
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Finds the pad only if it is already open, so nothing here needs closing.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad) SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, duration);
  }
}

bool CanRumble() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad && SDL_GameControllerHasRumble(pad)) return true;
  }
  return false;
}

}  // namespace

bool Haptics::Available() {
  auto& handler = Slot();
  return (handler && *handler) || CanRumble();
}

void Haptics::Vibrate(std::int64_t milliseconds) {
  auto& handler = Slot();
  if (!handler || !*handler) {
    Rumble(milliseconds);
    return;
  }
  try {
    (*handler)(milliseconds);
  } catch (const std::exception& e) {
    Debug::LogError(Str("Haptics: the vibration handler failed: ", e.what()));
  }
}

void Haptics::SetHandler(Handler handler) {
  auto& slot = Slot();
  // Only the first call in a run finds the slot empty; later ones, even after a null handler, add
  // no second hook.
  if (!slot) Engine::AddShutdownHook([] { Slot().reset(); });
  slot = std::move(handler);
}

}  // namespace engine
