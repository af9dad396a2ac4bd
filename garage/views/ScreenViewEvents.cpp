/*
 * Relays a screen view's four transition events to this component's own events. Awake finds the
 * view, and enabling and disabling attach and detach one handler per event.
 */
#include "garage/views/ScreenViewEvents.h"

#include "engine/core/GameObject.h"
#include "garage/views/ScreenView.h"

namespace garage {

using Handler = engine::Action<>;

void ScreenViewEvents::Awake() { m_view = GetComponent<ScreenView>(); }

void ScreenViewEvents::OnEnable() {
  if (!m_view) return;
  m_view->showing += Handler::Bind(this, &ScreenViewEvents::OnShowing);
  m_view->shown += Handler::Bind(this, &ScreenViewEvents::OnShown);
  m_view->hiding += Handler::Bind(this, &ScreenViewEvents::OnHiding);
  m_view->hidden += Handler::Bind(this, &ScreenViewEvents::OnHidden);
}

// Must mirror OnEnable pair for pair: a handler left attached would be called twice per event
// after the next enable.
void ScreenViewEvents::OnDisable() {
  if (!m_view) return;
  m_view->showing -= Handler::Bind(this, &ScreenViewEvents::OnShowing);
  m_view->shown -= Handler::Bind(this, &ScreenViewEvents::OnShown);
  m_view->hiding -= Handler::Bind(this, &ScreenViewEvents::OnHiding);
  m_view->hidden -= Handler::Bind(this, &ScreenViewEvents::OnHidden);
}

}  // namespace garage
