/*
 * Turns text edits in one gear's four fields into numbered change events, and shows values coming
 * from the car. An edit passes from the field's onValueChanged to TryUpdateValue, which stores the
 * number and raises the event that CarSpecsView listens to. Values travelling the other way are
 * written silently, so they raise no event. The owner must set the gear index before edits arrive,
 * as it is 0 until then.
 */
#include "devtools/specs/GearRatioView.h"

#include <string>

#include "devtools/specs/SpecValueText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace devtools {
namespace {

// Keep equal to CarSpecsView::kDefaultPrefix so that all default labels read alike.
constexpr const char* kDefaultPrefix = "default: ";

void Show(const engine::Ref<engine::InputField>& field, const engine::Ref<engine::Text>& defaultText, int value) {
  if (field) field->SetTextWithoutNotify(std::to_string(value));
  if (defaultText) defaultText->SetText(kDefaultPrefix + (field ? field->text() : std::to_string(value)));
}

template <typename Handler>
void Listen(const engine::Ref<engine::InputField>& field, GearRatioView* view, Handler handler, bool on) {
  if (!field) return;
  auto action = engine::Action<std::string>::Bind(view, handler);
  if (on) {
    field->onValueChanged += action;
  } else {
    field->onValueChanged -= action;
  }
}

}  // namespace

void GearRatioView::OnEnable() {
  Listen(m_rpmLowField, this, &GearRatioView::UpdateLowRPM, true);
  Listen(m_rpmHighField, this, &GearRatioView::UpdateHighRPM, true);
  Listen(m_speedLowField, this, &GearRatioView::UpdateSpeedLow, true);
  Listen(m_speedHighField, this, &GearRatioView::UpdateSpeedHigh, true);
}

// Must mirror OnEnable pair by pair: a handler left behind would be added a second time at the
// next enable, which also happens when a refresh shows a hidden row again.
void GearRatioView::OnDisable() {
  Listen(m_rpmLowField, this, &GearRatioView::UpdateLowRPM, false);
  Listen(m_rpmHighField, this, &GearRatioView::UpdateHighRPM, false);
  Listen(m_speedLowField, this, &GearRatioView::UpdateSpeedLow, false);
  Listen(m_speedHighField, this, &GearRatioView::UpdateSpeedHigh, false);
}

void GearRatioView::UpdateValues(int rpmLow, int rpmHigh, int speedLow, int speedHigh) {
  m_rpmLow = rpmLow;
  m_rpmHigh = rpmHigh;
  m_speedLow = speedLow;
  m_speedHigh = speedHigh;
  Show(m_rpmLowField, m_defaultRpmLowText, rpmLow);
  Show(m_rpmHighField, m_defaultRpmHighText, rpmHigh);
  Show(m_speedLowField, m_defaultSpeedLowText, speedLow);
  Show(m_speedHighField, m_defaultSpeedHighText, speedHigh);
}

// Leaves the default label alone, because a top-speed edit is not a refresh.
void GearRatioView::SetMaxSpeed(int value) {
  m_speedHigh = value;
  if (m_speedHighField) m_speedHighField->SetTextWithoutNotify(std::to_string(value));
}

void GearRatioView::UpdateLowRPM(const std::string& text) { TryUpdateValue(text, m_rpmLow, rpmLowChanged); }
void GearRatioView::UpdateHighRPM(const std::string& text) { TryUpdateValue(text, m_rpmHigh, rpmHighChanged); }
void GearRatioView::UpdateSpeedLow(const std::string& text) { TryUpdateValue(text, m_speedLow, speedLowChanged); }
void GearRatioView::UpdateSpeedHigh(const std::string& text) { TryUpdateValue(text, m_speedHigh, speedHighChanged); }

// The number is stored before the event is raised, so listeners see the row up to date. Typing
// "95" as the low speed at index 2 sets m_speedLow to 95 and sends (2, 95), which the view writes
// to shiftSpeedL[2].
void GearRatioView::TryUpdateValue(const std::string& text, int& target, engine::Event<int, int>& changed) {
  const std::optional<int> value = ParseInt(text);
  if (!value) return;
  target = *value;
  changed.Invoke(m_gearIndex, *value);
}

}  // namespace devtools
