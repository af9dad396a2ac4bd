/*
 * Polls the pointer and passes a press on to OnClick's subscribers; holding the button adds
 * nothing.
 */
#include "devtools/quests/Clicker.h"

#include "engine/input/Input.h"

namespace devtools {

void Clicker::Update() {
  if (engine::Input::GetMouseButtonDown(0)) OnClick.Invoke();
}

}  // namespace devtools
