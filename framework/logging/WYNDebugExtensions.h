#pragma once
// WYNDebugExtensions: logging through the framework's channels. Every line starts
// with the channel's tag, "WYN " + channel name + " ► ". Information lines appear
// only while their channel is on; warnings, errors and exceptions always appear.
//
// A channel is on by its default (development builds for Game, ADS, AssetBundles and
// Localization; the settings' audio_controller_debug for Audio and scene_loader_debug
// for SceneLoader; never for Analytics) unless SetEnabled forced it on or off for
// this run.

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/logging/TypeName.h"
#include "framework/logging/WYNDebug.h"

namespace engine {
class RectTransform;
}

namespace framework {

class WYNDebugExtensions {
 public:
  // Override entries per channel number: 0 default, 1 forced on, 2 forced off.
  using DebugModes = std::array<std::uint8_t, 8>;

  static bool IsEnabled(WYNDebug channel);
  static void SetEnabled(WYNDebug channel, bool enabled);
  static const DebugModes& debugMode();

  static std::string GetTag(WYNDebug channel);

  static void Log(WYNDebug channel, std::string_view message);
  // Tag, the target's short type name and the message, run together.
  template <typename T>
  static void Log(WYNDebug channel, const T& target, std::string_view message) {
    if (IsEnabled(channel)) Log(channel, ShortTypeName(typeid(target)) + std::string(message));
  }
  static void Warning(WYNDebug channel, std::string_view message);
  static void Error(WYNDebug channel, std::string_view message);
  // Logs the exception wrapped with the tag and the message as its prefix.
  static void Exception(WYNDebug channel, std::string_view message, std::exception_ptr e);

  // The "Debug WYN" switch of the hidden diagnostics menu: shown on while the Game
  // channel is forced on. On forces every channel on; off returns every channel to
  // its default (not to forced off).
  static bool DebugToggleIsOn();
  static void SetDebugToggle(bool on);
  // The hidden-menu control (Utility, priority 100): the toggle "Debug WYN".
  static void AddDebugToggleToHiddenMenu(engine::RectTransform* parent);
};

}  // namespace framework
