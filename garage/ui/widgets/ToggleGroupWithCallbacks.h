#pragma once
// ToggleGroupWithCallbacks: a toggle group that reports its toggles by index (their
// order among their siblings): m_on or m_off with the index, then m_stateChanged with
// the index and the new state, in the order the toggles change. It subscribes to its
// toggles on the frame after it is enabled and unsubscribes when disabled; it never
// holds two subscriptions for one toggle, and a subscription still queued when it is
// disabled never happens.

#include <map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/ui/ToggleGroup.h"

namespace garage {

class ToggleGroupWithCallbacks : public engine::ToggleGroup {
 public:
  engine::Event<int> m_on;
  engine::Event<int> m_off;
  engine::Event<int, bool> m_stateChanged;

  // Toggles with a handler now.
  std::size_t SubscribedCount() const { return m_toggleEvents.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void OnToggleChanged(engine::Toggle* toggle, bool on);
  std::vector<engine::Toggle*> SortedToggles() const;

  std::map<engine::Toggle*, engine::Action<bool>> m_toggleEvents;
  bool m_subscriptionQueued = false;
};

}  // namespace garage
