#pragma once
// RemoteContentDebugMenuBlock: the testers' switch of the remote content debug mode,
// stored under "LoadDebugModeKey" (absent 0; 1 on). When it is on, the preloader shows
// its debug panel instead of downloading and moving on by itself. The hidden menu
// shows it as a block: a caption and the toggle "Debug mode".

namespace engine {
class RectTransform;
}

namespace devtools {

class RemoteContentDebugMenuBlock {
 public:
  static constexpr const char* LoadDebugModeKey = "LoadDebugModeKey";
  static constexpr float kCaptionHeight = 25.0f;
  static constexpr float kRowHeight = 50.0f;

  static int IsDebugMode();
  static void SetIsDebugMode(int value);

  // The hidden-menu block at `y` of the content; answers the y below it (y + 75). Every
  // change of its toggle flips the stored mode.
  static float AddBlockToHiddenMenu(engine::RectTransform* parent, float y);
};

// Blocks of the cars and the settings that show nothing.
class HiddenCarsDebug {
 public:
  static float AddBlockToHiddenMenu(engine::RectTransform*, float y) { return y; }
};

class HiddenSettingsDebug {
 public:
  static float AddBlockToHiddenMenu(engine::RectTransform*, float y) { return y; }
};

}  // namespace devtools
