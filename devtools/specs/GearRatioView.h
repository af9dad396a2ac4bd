#pragma once
// GearRatioView: one gear's row of the spec editor: the low and high engine
// revolutions and the low and high shift speeds, as whole numbers, each with the
// value it had at the last refresh ("default: <n>"). An edit that reads as a whole
// number raises the matching event with the gear index and the value.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace devtools {

class GearRatioView : public engine::Behaviour {
 public:
  engine::Event<int, int> rpmLowChanged;
  engine::Event<int, int> rpmHighChanged;
  engine::Event<int, int> speedLowChanged;
  engine::Event<int, int> speedHighChanged;

  engine::Ref<engine::InputField> m_rpmLowField;
  engine::Ref<engine::Text> m_defaultRpmLowText;
  engine::Ref<engine::InputField> m_rpmHighField;
  engine::Ref<engine::Text> m_defaultRpmHighText;
  engine::Ref<engine::InputField> m_speedLowField;
  engine::Ref<engine::Text> m_defaultSpeedLowText;
  engine::Ref<engine::InputField> m_speedHighField;
  engine::Ref<engine::Text> m_defaultSpeedHighText;

  int m_rpmLow = 0;
  int m_rpmHigh = 0;
  int m_speedLow = 0;
  int m_speedHigh = 0;
  int m_gearIndex = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Shows the four values (without raising the events) and makes them the defaults.
  void UpdateValues(int rpmLow, int rpmHigh, int speedLow, int speedHigh);
  // The high shift speed shows `value` (without raising its event).
  void SetMaxSpeed(int value);
  void SetGearIndex(int index) { m_gearIndex = index; }

  void UpdateLowRPM(const std::string& text);
  void UpdateHighRPM(const std::string& text);
  void UpdateSpeedLow(const std::string& text);
  void UpdateSpeedHigh(const std::string& text);
  // A whole number goes into `target` and is reported through `changed`; other text is ignored.
  void TryUpdateValue(const std::string& text, int& target, engine::Event<int, int>& changed);
};

}  // namespace devtools
