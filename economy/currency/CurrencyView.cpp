/*
 * Keeps the number on screen in step with the manager's balance. Enabling subscribes to changes
 * and shows the balance as it stands; each change of this view's currency then starts a tween
 * whose steps pass through Show. m_localValue holds the number shown, so it is both the start of
 * the next count and the test for whether the text needs writing.
 */
#include "economy/currency/CurrencyView.h"

#include <string>

#include "economy/currency/CurrencyManager.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"

namespace economy {

using Handler = engine::Action<CurrencyType, int, int>;

// Without a manager, or when it has no balance for the currency, the view shows 0. The number is
// set at once, with no count.
void CurrencyView::OnEnable() {
  if (!framework::GameContext::HasInstance()) return;
  CurrencyManager* manager = framework::GameContext::CurrencyManager();
  int value = 0;
  if (manager) {
    manager->currencyChanged += Handler::Bind(this, &CurrencyView::OnCurrencyChanged);
    if (!manager->GetCurrency(m_type, value)) value = 0;
  }
  m_localValue = value;
  Show(value);
}

void CurrencyView::OnDisable() {
  if (framework::GameContext::HasInstance()) {
    if (CurrencyManager* manager = framework::GameContext::CurrencyManager()) {
      manager->currencyChanged -= Handler::Bind(this, &CurrencyView::OnCurrencyChanged);
    }
  }
  // Completing the tween, unlike killing it, brings the text to the target before the handle is
  // dropped.
  if (m_animationTween.IsActive()) m_animationTween.Complete();
  m_animationTween.Reset();
}

void CurrencyView::OnCurrencyChanged(CurrencyType type, int /*from*/, int to) {
  if (type != m_type || to == m_localValue) return;
  if (m_animationTween.IsActive()) m_animationTween.Kill();
  engine::Ref<CurrencyView> self(this);
  const float start = static_cast<float>(m_localValue);
  m_animationTween = engine::Tweens::Virtual(start, static_cast<float>(to), m_animationTime, [self](float v) {
    if (!self) return;
    const int shown = engine::Mathf::RoundToInt(v);
    // Steps that round to the number already shown are skipped: counting from 100 to 101 writes
    // the text once, however many frames it takes.
    if (shown == self->m_localValue) return;
    self->m_localValue = shown;
    self->Show(shown);
  });
  m_animationTween.SetEase(engine::Ease::InOutSine).SetClock(engine::TweenClock::Unscaled).OnComplete([self] {
    if (self) self->m_animationTween.Reset();
  });
  if (m_currencyText) m_animationTween.SetTarget(m_currencyText.Get());
}

void CurrencyView::Show(int value) {
  if (m_currencyText) m_currencyText->SetText(std::to_string(value));
}

void CurrencyView::AddCurrency() {
  if (!framework::GameContext::HasInstance()) return;
  if (CurrencyManager* manager = framework::GameContext::CurrencyManager()) manager->AddCurrency(m_type, 1000);
}

}  // namespace economy
