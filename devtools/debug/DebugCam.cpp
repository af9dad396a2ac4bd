/*
 * Four independent buttons that act only when pressed and do nothing while a reference they need
 * is empty. The first two treat their label as optional and change the target even without one.
 */
#include "devtools/debug/DebugCam.h"

#include "devtools/debug/DebugText.h"
#include "driving/car/Car.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace devtools {

void DebugCam::ButtonPressed() {
  if (!_targetObject) return;
  engine::GameObject* target = _targetObject.Get();
  target->SetActive(!target->ActiveSelf());
  // The state is read back after the flip, so the label shows the new one.
  if (_text) _text->SetText(target->Name() + ":" + BoolText(target->ActiveSelf()));
}

void DebugCam2::ButtonPressed() {
  if (!_targetCamera) return;
  engine::Camera* camera = _targetCamera.Get();
  camera->SetEnabled(!camera->Enabled());
  if (_text) _text->SetText(camera->gameObject()->Name() + ":" + BoolText(camera->Enabled()));
}

void DebugCam3::ButtonPressed() {
  if (!_movedCamera || !_hostCamera) return;
  engine::Transform* moved = _movedCamera->transform();
  moved->SetParent(_hostCamera->transform());
  // Local position and rotation are relative to the parent, so they are reset after the new parent
  // is set; this puts the moved camera exactly in the host's pose.
  moved->SetLocalPosition(engine::Vector3::Zero());
  moved->SetLocalRotation(engine::Quaternion::Identity());
}

void DebugCam4::ButtonPressed() {
  // The car is looked up on the first press and kept; an empty reference is looked up again.
  if (!c) c = SceneCar();
  if (!c || src.empty()) return;
  engine::GameObject* copy = engine::Resources::Instantiate(src);
  if (!copy) return;
  // Only the position is taken from the car; its rotation is not copied.
  copy->transform()->SetPosition(c->transform()->Position());
  for (driving::Car* car : copy->GetComponentsInChildren<driving::Car>(true)) engine::Object::DestroyImmediate(car);
  for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true)) {
    engine::Object::DestroyImmediate(collider);
  }
  lastCopy = copy;
}

}  // namespace devtools
