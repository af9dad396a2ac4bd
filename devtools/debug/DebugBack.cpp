/*
 * Adds a menu switch to the button's click at start; without a button it does nothing.
 */
#include "devtools/debug/DebugBack.h"

#include "content/scenes/SceneLoader.h"
#include "engine/ui/Button.h"

namespace devtools {

void DebugBack::Start() {
  if (!_button) return;
  _button->onClick += [] { content::SceneLoader::SwitchToScene("Menu", true); };
}

}  // namespace devtools
