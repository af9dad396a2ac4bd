#pragma once
// ScreenViewEvents: forwards the four events of the view on its own object to events
// that other scene components listen to, while enabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace garage {

class ScreenView;

class ScreenViewEvents : public engine::Behaviour {
 public:
  engine::Event<> m_showing;
  engine::Event<> m_shown;
  engine::Event<> m_hiding;
  engine::Event<> m_hidden;
  engine::Ref<ScreenView> m_view;  // the view on its own object when not set

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShowing() { m_showing.Invoke(); }
  void OnShown() { m_shown.Invoke(); }
  void OnHiding() { m_hiding.Invoke(); }
  void OnHidden() { m_hidden.Invoke(); }
};

}  // namespace garage
