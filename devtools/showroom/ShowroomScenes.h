#pragma once
// ShowroomScenes: the testers' scenes beside the game, reached from the hidden menu:
//   "GarageShowroom"  garages, cars, fog, reflections, lights and a mirror floor to
//                     switch on and off, and a row of display pieces to step through
//                     (DebugGarages);
//   "TestScene"       a physics toy (BallControl: space or "Throw") and the material
//                     preview (MaterialPreviewController: "<" and ">").
// Both have a "Menu" button back to the menu. Built from procedural meshes.

namespace devtools {

class ShowroomScenes {
 public:
  ShowroomScenes() = delete;

  static constexpr const char* kShowroomScene = "GarageShowroom";
  static constexpr const char* kTestScene = "TestScene";

  static void Register();
  static void BuildShowroom();
  static void BuildTestScene();
};

}  // namespace devtools
