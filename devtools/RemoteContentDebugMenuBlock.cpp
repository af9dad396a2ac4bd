/*
 * Puts a toggle over an integer kept in PlayerPrefs. That stored value is the state that counts:
 * the toggle is drawn from it, and each change reads it again and writes the opposite.
 */
#include "devtools/RemoteContentDebugMenuBlock.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasConstructor.h"

namespace devtools {

int RemoteContentDebugMenuBlock::IsDebugMode() { return engine::PlayerPrefs::GetInt(LoadDebugModeKey, 0); }

// Sets the value without saving; the toggle's callback calls Save itself.
void RemoteContentDebugMenuBlock::SetIsDebugMode(int value) { engine::PlayerPrefs::SetInt(LoadDebugModeKey, value); }

float RemoteContentDebugMenuBlock::AddBlockToHiddenMenu(engine::RectTransform* parent, float y) {
  using framework::CanvasConstructor;
  engine::Text* caption = CanvasConstructor::AddText("- - - Remote content debug mode - - -", parent, kCaptionHeight, y);
  caption->SetColor(engine::Color::White());
  engine::RectTransform* row = CanvasConstructor::AddHorizontal(parent, kRowHeight, y + kCaptionHeight);
  // The toggle's own state plays no part: each change flips what is stored.
  CanvasConstructor::AddToggle(row, "Debug mode", IsDebugMode() == 1, [](framework::ChangeToggle*, bool) {
    // A value of 0 or less becomes 1, and a positive one becomes 0.
    SetIsDebugMode(IsDebugMode() <= 0 ? 1 : 0);
    engine::PlayerPrefs::Save();
  });
  return y + kCaptionHeight + kRowHeight;
}

}  // namespace devtools
