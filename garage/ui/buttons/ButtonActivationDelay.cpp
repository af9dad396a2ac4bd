/*
 * Keeps the button non-interactable from each enable until Activate has waited kDelay, and again
 * from disable on. Each enable stops the previous wait, so an old one cannot unlock the button
 * early.
 */
#include "garage/ui/buttons/ButtonActivationDelay.h"

#include "engine/ui/Button.h"

namespace garage {

void ButtonActivationDelay::OnEnable() {
  if (m_button) m_button->SetInteractable(false);
  if (m_activation) StopRoutine(m_activation);
  m_activation = StartRoutine(Activate());
}

void ButtonActivationDelay::OnDisable() {
  if (m_button) m_button->SetInteractable(false);
  if (m_activation) StopRoutine(m_activation);
  m_activation = {};
}

engine::Routine ButtonActivationDelay::Activate() {
  co_await engine::WaitForSeconds(kDelay);
  if (m_button) m_button->SetInteractable(true);
}

}  // namespace garage
