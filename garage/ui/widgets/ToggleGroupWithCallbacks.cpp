/*
 * Turns the changes of a group's toggles into events that carry the toggle's index. Enabling
 * queues Subscribe for the next frame, which gives the group's toggles a handler each and records
 * it in m_toggleEvents; disabling empties that table. A change runs OnToggleChanged, which works
 * the index out afresh, so it follows the current sibling order.
 */
#include "garage/ui/widgets/ToggleGroupWithCallbacks.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"
#include "framework/timing/NextFrameCall.h"

namespace garage {

void ToggleGroupWithCallbacks::Awake() { m_toggleEvents.clear(); }

void ToggleGroupWithCallbacks::OnEnable() {
  engine::ToggleGroup::OnEnable();
  if (m_subscriptionQueued) return;
  m_subscriptionQueued = true;
  framework::NextFrameCall::Add(engine::Action<>::Bind(this, &ToggleGroupWithCallbacks::Subscribe));
}

void ToggleGroupWithCallbacks::OnDisable() {
  m_subscriptionQueued = false;
  for (auto& [toggle, handler] : m_toggleEvents) {
    // The table holds only toggles that were alive when subscribed; skip those gone since.
    for (engine::Toggle* alive : Toggles()) {
      // The stored pointer is only compared, as its toggle may be destroyed.
      if (alive == toggle) alive->onValueChanged -= handler;
    }
  }
  m_toggleEvents.clear();
}

std::vector<engine::Toggle*> ToggleGroupWithCallbacks::SortedToggles() const {
  std::vector<engine::Toggle*> toggles = Toggles();
  std::stable_sort(toggles.begin(), toggles.end(), [](engine::Toggle* a, engine::Toggle* b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  return toggles;
}

void ToggleGroupWithCallbacks::Subscribe() {
  // Disabled (or enabled again) since it was queued: that enabling's own call subscribes.
  if (!m_subscriptionQueued || !IsActiveAndEnabled()) return;
  // Enabling, disabling and enabling within one frame queues two calls: the first clears the flag
  // and the second returns above.
  m_subscriptionQueued = false;
  for (engine::Toggle* toggle : SortedToggles()) {
    if (m_toggleEvents.count(toggle)) continue;
    engine::Ref<engine::Toggle> ref(toggle);
    engine::Action<bool> handler = [self = engine::Ref<ToggleGroupWithCallbacks>(this), ref](bool on) {
      if (self && ref) self->OnToggleChanged(ref.Get(), on);
    };
    m_toggleEvents.emplace(toggle, handler);
    toggle->onValueChanged += handler;
  }
}

void ToggleGroupWithCallbacks::OnToggleChanged(engine::Toggle* toggle, bool on) {
  const std::vector<engine::Toggle*> toggles = SortedToggles();
  auto at = std::find(toggles.begin(), toggles.end(), toggle);
  // The toggle has left the group, so it has no index: its handler is dropped and no event is
  // raised.
  if (at == toggles.end()) {
    auto handler = m_toggleEvents.find(toggle);
    if (handler != m_toggleEvents.end()) {
      toggle->onValueChanged -= handler->second;
      m_toggleEvents.erase(handler);
    }
    return;
  }
  // A position in the sorted list, not the sibling index: toggles at siblings 0, 2 and 5 report 0,
  // 1 and 2.
  const int index = static_cast<int>(at - toggles.begin());
  if (on) {
    m_on.Invoke(index);
  } else {
    m_off.Invoke(index);
  }
  m_stateChanged.Invoke(index, on);
}

}  // namespace garage
