/*
 * Keeps a list of traffic cars and one shared on/off flag; a press flips the flag, applies it to
 * the listed cars and redraws the label.
 */
#include "devtools/debug/DebugButtonRemoveTraffic.h"

#include "devtools/debug/DebugText.h"
#include "driving/traffic/Bot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace devtools {

void DebugButtonRemoveTraffic::Start() { ShowLabel(); }

void DebugButtonRemoveTraffic::ButtonPressed() {
  if (_bots.empty()) {
    for (driving::Bot* bot : engine::Object::FindObjectsOfType<driving::Bot>()) _bots.emplace_back(bot);
  }
  _enabled = !_enabled;
  for (const engine::Ref<driving::Bot>& bot : _bots) {
    // Sets the shared flag instead of flipping each car's own state, so cars that differed end up
    // alike.
    if (bot) bot->gameObject()->SetActive(_enabled);
  }
  ShowLabel();
}

void DebugButtonRemoveTraffic::ShowLabel() {
  if (_text) _text->SetText("Traffic: " + BoolText(_enabled));
}

}  // namespace devtools
