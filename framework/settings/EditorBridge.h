#pragma once
// EditorBridge: the framework's questions to a content editor. The game runs without
// one, so every answer is fixed: not in an editor, playing, defaults for editor
// preferences, and the running platform and identifier.

#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Application.h"

namespace framework {

class EditorBridge {
 public:
  static constexpr bool isEditor = false;
  static constexpr bool isPlaying = true;

  static bool GetBoolEditorPrefs(std::string_view /*key*/, bool defaultValue) { return defaultValue; }
  // False: the caller goes on and runs the action itself.
  static bool DelayCallIfNotPlaying(const engine::Action<>& /*action*/) { return false; }
  static bool DisplayDialog(std::string_view /*title*/, std::string_view /*message*/, std::string_view /*ok*/,
                            std::string_view /*cancel*/) {
    return false;
  }
  static engine::RuntimePlatform GetTargetPlatform() { return engine::Application::Platform(); }
  // The running application's identifier, whatever platform is asked.
  static const std::string& GetApplicationBundle(engine::RuntimePlatform /*platform*/) {
    return engine::Application::Identifier();
  }
};

}  // namespace framework
