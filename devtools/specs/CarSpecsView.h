#pragma once
// CarSpecsView: the testers' panel that edits the ride car's tuning while it drives:
// engine power, brake force, top speed (the last gear's high shift speed), turning
// speed, the body's two rotation values and, per gear, the low and high engine
// revolutions and shift speeds; a toggle stops and resumes new traffic. Edits go
// straight into the car and take effect from their next use; nothing is saved.
//
// Its toggle button shows only in map scenes (named by a number or by a map asset);
// every change of the active scene forgets the car and hides the body. Showing the
// car's values never writes them back: a value only changes when the tester edits it,
// and text that is not a finite number the field can hold leaves the car as it was.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
namespace driving {
class Car;
}

namespace devtools {

class GearRatioView;

class CarSpecsView : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultPrefix = "default: ";
  static constexpr const char* kCarNotFound = "Car not found!";

  engine::Ref<engine::RectTransform> m_holder;
  engine::Ref<engine::Button> m_toggleButton;
  engine::Ref<engine::Button> m_refreshButton;
  engine::Ref<engine::Text> m_statusText;
  engine::Ref<engine::Toggle> m_trafficToggle;
  engine::Ref<engine::InputField> m_powerField;
  engine::Ref<engine::Text> m_defaultPowerText;
  engine::Ref<engine::InputField> m_brakeForceField;
  engine::Ref<engine::Text> m_defaultBrakeForceText;
  engine::Ref<engine::InputField> m_topSpeedField;
  engine::Ref<engine::Text> m_defaultTopSpeedText;
  engine::Ref<engine::InputField> m_turnSpeedField;
  engine::Ref<engine::Text> m_defaultTurnSpeedText;
  engine::Ref<engine::InputField> m_rotationXField;
  engine::Ref<engine::InputField> m_rotationYField;
  engine::Ref<engine::Text> m_defaultRotationText;
  std::vector<engine::Ref<GearRatioView>> m_gearRatioViews;
  engine::Ref<driving::Car> m_car;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Refresh();
  void Toggle();
  void Show();
  void Hide();
  bool IsShown() const;
  void CollectValues();
  int GetMaxSpeed() const;
  void SetMaxSpeed(int value);

  void UpdatePower(const std::string& text);
  void UpdateBrakeForce(const std::string& text);
  void UpdateTopSpeed(const std::string& text);
  void UpdateTurnSpeed(const std::string& text);
  void UpdateXRotation(const std::string& text);
  void UpdateYRotation(const std::string& text);
  void SetTrafficState(bool on);

  void OnRPMLowChanged(int gear, int value);
  void OnRPMHighChanged(int gear, int value);
  void OnSpeedLowChanged(int gear, int value);
  void OnSpeedHighChanged(int gear, int value);

  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);

 private:
  void Listen(bool on);
};

}  // namespace devtools
