#pragma once
// TouchesCache: reads the frame's touches from the input system once, for every
// caller of the frame. A Singleton kept across scene loads; callers test
// TouchesCache::HasInstance() first. Its late update runs after every other
// component's and marks the list stale, so the first query of the next frame
// refills it. Main thread only.

#include <climits>
#include <vector>

#include "engine/input/Touch.h"
#include "framework/core/Singleton.h"

namespace framework {

class TouchesCache : public Singleton<TouchesCache> {
 public:
  static constexpr int kExecutionOrder = INT_MAX - 1000;

  // The first of this frame's touches with the finger id; false and an all-zero touch
  // when none has it (a negative id answers false without reading the input system).
  bool GetTouchByFingerId(int fingerId, engine::Touch& touch);

  int ExecutionOrder() const override { return kExecutionOrder; }
  void LateUpdate() override;

 protected:
  void OnInstanceAssigned() override;

 private:
  struct Cache {
    std::vector<engine::Touch> m_touches;
    bool m_requireUpdate = true;  // the list is stale
  };
  static Cache& State();
};

}  // namespace framework
