#pragma once
// RentView: the rent panel's widgets: the panel, the time-left line, the day picker
// (with its canvas group, faded in and out over m_optionsHolderFadeTime), the day and
// price texts and the picker's buttons. It only switches objects and sets texts.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace economy {

class RentView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_holder;
  engine::Ref<engine::GameObject> m_timeLeftHolder;
  engine::Ref<engine::GameObject> m_optionsHolder;
  engine::Ref<engine::CanvasGroup> m_optionsHolderGroup;
  float m_optionsHolderFadeTime = 0.2f;
  engine::Ref<engine::Text> m_daysCountText;
  engine::Ref<engine::Text> m_priceText;
  engine::Ref<engine::GameObject> m_increaseButton;
  engine::Ref<engine::GameObject> m_decreaseButton;
  engine::Ref<engine::GameObject> m_showButton;
  engine::Ref<engine::GameObject> m_hideButton;

  // Fades the day picker in (true) or out (false) from where its alpha stands; a
  // running fade stops where it is. Showing blocks pointer hits at once and makes the
  // picker usable at the end; hiding makes it unusable at once and switches it off at
  // the end.
  void SetOptionsHolderState(bool state);

  void SetHolderState(bool state) { SetActive(m_holder, state); }
  bool GetHolderState() const;
  void SetTimeLeftHolderState(bool state) { SetActive(m_timeLeftHolder, state); }
  void SetShowButtonState(bool state) { SetActive(m_showButton, state); }
  void SetHideButtonState(bool state) { SetActive(m_hideButton, state); }
  void SetIncreaseButtonState(bool state) { SetActive(m_increaseButton, state); }
  void SetDecreaseButtonState(bool state) { SetActive(m_decreaseButton, state); }
  void SetPriceText(const std::string& text) { SetText(m_priceText, text); }
  void SetDaysCountText(const std::string& text) { SetText(m_daysCountText, text); }

  void OnDestroy() override;

 private:
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool state);
  static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

  engine::Tween m_optionsGroupTween;
};

}  // namespace economy
