#pragma once
// RemoteContentPreloader: the component of the scene between start-up and "Menu".
// When it starts it brings the content up to date and then switches to the next scene
// through the game's SceneLoader, leaving the loading screen up for the menu to hide.
// The content shipped with the game is complete, so the download step has nothing to
// fetch and ends UpdateNotRequired.

#include <string>

#include "content/scenes/wyn/CircleAnimationLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace content {

class RemoteContentPreloader : public engine::Behaviour {
 public:
  enum class Result : int { Failed = 0, Succeeded = 1, UpdateNotRequired = 2, Cancellation = 3 };

  // The last run ended Succeeded or UpdateNotRequired.
  static bool IsDownloaded();

  void Start() override;
  void LoadRemoteContent();
  void LoadGame();
  static void DebugLog(const std::string& message);

  engine::Ref<engine::Text> m_progressText;
  engine::Ref<wyn::CircleAnimationLoader> m_circleLoader;
  std::string m_nextSceneName = "Menu";

 private:
  engine::Routine Run();
  Result Download();

  bool _autoStartLoadGame = true;
};

}  // namespace content
