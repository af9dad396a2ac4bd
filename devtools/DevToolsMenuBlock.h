#pragma once
// DevToolsMenuBlock: the hidden menu's block of the developer tools: a caption and a
// row of buttons into the testers' scenes ("Showroom", "Test scene") and, while the
// game has daily quests, a row of their cheats (next day, default state, create all
// quests, complete quests, claim reward). The scene buttons switch scene at once.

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
