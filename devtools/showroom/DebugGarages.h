#pragma once
// DebugGarages: the controls of the garage showroom test scene: step through the
// shown objects (one active at a time, wrapping around), switch post-processing, the
// mirror (with its planes), the garages, cars, fog, reflections and lights, and go to
// the scene "TestScene".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace devtools {

class DebugGarages : public engine::Behaviour {
 public:
  static constexpr const char* kTestScene = "TestScene";

  engine::Ref<engine::Button> _buttonNext, _buttonPrev, _buttonPostProc, _buttonMirror, _buttonGarage, _buttonCar,
      _buttonFog, _buttonReflections, _buttonLight, _buttontestScene;
  using Objects = std::vector<engine::Ref<engine::GameObject>>;
  Objects _objects, _planes, _garages, _cars, _Fog, _Reflections, _Light;
  int _index = 0;

  void Awake() override;

  void Next();
  void Previous();
  void SwitchPostProcessing();
  void SwitchMirror();
  void SwitchGarages() { Flip(_garages); }
  void SwitchCars() { Flip(_cars); }
  void SwitchFog() { Flip(_Fog); }
  void SwitchReflections() { Flip(_Reflections); }
  void SwitchLights() { Flip(_Light); }
  void OpenTestScene();

 private:
  void Show(int step);
  static void Flip(const Objects& objects);
};

}  // namespace devtools
