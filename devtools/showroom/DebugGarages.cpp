/*
 * Drives the showroom from its buttons: Awake connects each button to a method, and the methods
 * switch scene objects or rendering components on and off. The display objects are stepped through
 * with _index, while the garages, cars, fog, reflections and lights share one flipping routine
 * that works on lists. Buttons and lists are filled from outside.
 */
#include "devtools/showroom/DebugGarages.h"

#include "content/scenes/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PlanarReflectionCamera.h"
#include "engine/render/PostProcessing.h"
#include "engine/ui/Button.h"

namespace devtools {
namespace {

// An unset button is skipped, so a scene may leave some of them out.
void Wire(const engine::Ref<engine::Button>& button, DebugGarages* self, void (DebugGarages::*method)()) {
  if (button) button->onClick += engine::Action<>::Bind(self, method);
}

}  // namespace

// Buttons must be assigned before this runs, since one assigned later gets no handler.
void DebugGarages::Awake() {
  Wire(_buttonNext, this, &DebugGarages::Next);
  Wire(_buttonPrev, this, &DebugGarages::Previous);
  Wire(_buttonPostProc, this, &DebugGarages::SwitchPostProcessing);
  Wire(_buttonMirror, this, &DebugGarages::SwitchMirror);
  Wire(_buttonGarage, this, &DebugGarages::SwitchGarages);
  Wire(_buttonCar, this, &DebugGarages::SwitchCars);
  Wire(_buttonFog, this, &DebugGarages::SwitchFog);
  Wire(_buttonReflections, this, &DebugGarages::SwitchReflections);
  Wire(_buttonLight, this, &DebugGarages::SwitchLights);
  Wire(_buttontestScene, this, &DebugGarages::OpenTestScene);
}

void DebugGarages::Next() { Show(1); }
void DebugGarages::Previous() { Show(-1); }

// Hides every object first, so the result does not depend on which one was showing. With three
// objects, a step of 1 from index 2 gives 3 and wraps to 0, and a step of -1 from 0 wraps to 2.
// The wrap is made for single steps.
void DebugGarages::Show(int step) {
  if (_objects.empty()) return;
  for (const auto& object : _objects) {
    if (object) object->SetActive(false);
  }
  const int count = static_cast<int>(_objects.size());
  _index += step;
  if (_index >= count) _index = 0;
  if (_index < 0) _index = count - 1;
  if (const auto& shown = _objects[static_cast<std::size_t>(_index)]) shown->SetActive(true);
}

// Volume and camera layer are each flipped from their own state, so they move together only if
// they started alike. Either may be absent.
void DebugGarages::SwitchPostProcessing() {
  if (auto* volume = engine::Object::FindObjectOfType<engine::PostProcessVolume>(true)) {
    volume->SetEnabled(!volume->Enabled());
  }
  engine::Camera* camera = engine::Camera::Main();
  if (auto* layer = camera ? camera->gameObject()->GetComponent<engine::PostProcessLayer>() : nullptr) {
    layer->SetEnabled(!layer->Enabled());
  }
}

void DebugGarages::SwitchMirror() {
  auto* mirror = engine::Object::FindObjectOfType<engine::PlanarReflectionCamera>(true);
  if (!mirror) return;
  mirror->SetEnabled(!mirror->Enabled());
  for (const auto& plane : _planes) {
    // The planes take the mirror's new state instead of being flipped, so they cannot drift out of
    // step with it.
    if (plane) plane->SetActive(mirror->Enabled());
  }
}

// Flips each object separately, so a list with one garage shown and one hidden swaps them, while a
// list of one simply goes on or off.
void DebugGarages::Flip(const Objects& objects) {
  for (const auto& object : objects) {
    if (object) object->SetActive(!object->ActiveInHierarchy());
  }
}

void DebugGarages::OpenTestScene() { content::SceneLoader::SwitchToScene(kTestScene, true); }

}  // namespace devtools
