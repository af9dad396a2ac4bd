/*
 * Toggles its object by scale instead of deactivating it, so Update keeps running and can bring it
 * back.
 */
#include "devtools/debug/ZCanvasRemove.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace devtools {

void ZCanvasRemove::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Z)) return;
  engine::Debug::Log("<color=black>Z</color>");
  engine::Transform* t = transform();
  // An x scale other than exactly 1 leads to full size, so an object at 0.5 first grows to 1.
  t->SetLocalScale(t->LocalScale().x == 1.0f ? engine::Vector3::Zero() : engine::Vector3::One());
}

}  // namespace devtools
