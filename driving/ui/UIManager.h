#pragma once
// UIManager: what the ride scene's buttons, sliders and toggles call; it forwards to
// the scene's player car. On the HUD's root, with the canvas group of the whole ride
// interface: the Z key hides and shows all of it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

namespace garage {
class UIPanelBase;
}

namespace driving {

class Car;

class UIManager : public engine::Behaviour {
 public:
  // The one that woke last.
  static UIManager* Instance();

  engine::Ref<Car> car;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<garage::UIPanelBase> _uIPanelPause;

  void OpenMainPanel();
  void OpenPausePanel();
  // A fresh ride at a random place of the road.
  void Restart();
  // Back to the menu, which then opens the garage at once.
  void GoHome();
  void ChangeCamera(int ignored);
  void ChangeSteering(int type);
  void MusicVolume(engine::Slider* slider);
  void GameVolume(engine::Slider* slider);
  void ChangeSpeedUnits();
  void ChangeFog();
  void DoubleCoin();
  void GyroSensitivityChanged();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace driving
