#pragma once
// DevToolsMenuBlock: the hidden menu's block of the developer tools: a caption and a
// row of buttons into the testers' scenes ("Showroom", "Test scene"). Closing the
// menu returns to the scene it was opened from, so the buttons switch scene at once.

namespace engine {
class RectTransform;
}

namespace devtools {

class DevToolsMenuBlock {
 public:
  static constexpr float kCaptionHeight = 25.0f;
  static constexpr float kRowHeight = 50.0f;

  static float AddBlockToHiddenMenu(engine::RectTransform* parent, float y);
};

}  // namespace devtools
