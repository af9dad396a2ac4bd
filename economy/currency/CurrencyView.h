#pragma once
// CurrencyView: shows a balance on screen and counts up or down to each new value
// over m_animationTime seconds of real time (it counts on while the game is paused).
// A second change while counting restarts the count from the number shown; disabling
// the view shows the final number at once.

#include "economy/currency/CurrencyType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace economy {

class CurrencyView : public engine::Behaviour {
 public:
  CurrencyType m_type = CurrencyType::Coins;
  float m_animationTime = 0.5f;
  engine::Ref<engine::Text> m_currencyText;

  // The number shown now.
  int LocalValue() const { return m_localValue; }
  // A tester's shortcut bound to a button: 1000 more of the view's currency.
  void AddCurrency();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCurrencyChanged(CurrencyType type, int from, int to);
  void Show(int value);

  engine::Tween m_animationTween;
  int m_localValue = 0;
};

}  // namespace economy
