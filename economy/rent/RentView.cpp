/*
 * Switches the panel's objects, sets its texts and fades the day picker, skipping references that
 * are empty.
 */
#include "economy/rent/RentView.h"

#include "engine/tween/Tweens.h"

namespace economy {

void RentView::SetActive(const engine::Ref<engine::GameObject>& object, bool state) {
  if (engine::GameObject* go = object.Get()) go->SetActive(state);
}

void RentView::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

bool RentView::GetHolderState() const {
  engine::GameObject* holder = m_holder.Get();
  return holder && holder->ActiveSelf();
}

void RentView::SetOptionsHolderState(bool state) {
  // Otherwise an earlier hide could finish during a show and switch the picker off.
  if (m_optionsGroupTween.IsActive()) m_optionsGroupTween.Kill();
  engine::CanvasGroup* group = m_optionsHolderGroup.Get();
  if (!group) {
    // Without a canvas group there is nothing to fade, so the picker switches at once.
    SetActive(m_optionsHolder, state);
    return;
  }
  float alpha = group->Alpha();
  if (state) {
    group->SetBlocksRaycasts(true);
    SetActive(m_optionsHolder, true);
    engine::Ref<engine::CanvasGroup> target(group);
    // The time shrinks with the distance left: from alpha 0.25 and a fade time of 0.2 s, showing
    // takes 0.15 s and hiding 0.05 s.
    m_optionsGroupTween = engine::Tweens::Fade(group, 1.0f, (1.0f - alpha) * m_optionsHolderFadeTime);
    m_optionsGroupTween.OnComplete([target] {
      if (target) target->SetInteractable(true);
    });
  } else {
    group->SetInteractable(false);
    engine::Ref<engine::CanvasGroup> target(group);
    engine::Ref<engine::GameObject> holder = m_optionsHolder;
    m_optionsGroupTween = engine::Tweens::Fade(group, 0.0f, alpha * m_optionsHolderFadeTime);
    // Holds references rather than raw pointers, as the objects may be gone when the fade ends.
    m_optionsGroupTween.OnComplete([target, holder] {
      if (target) target->SetBlocksRaycasts(false);
      if (holder) holder->SetActive(false);
    });
  }
}

void RentView::OnDestroy() {
  if (m_optionsGroupTween.IsActive()) m_optionsGroupTween.Kill();
}

}  // namespace economy
