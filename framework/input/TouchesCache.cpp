/*
 * Answers touch lookups from a shared copy of the input system's list. The first lookup after
 * LateUpdate has marked the copy stale refills it, and later ones search it as it is.
 */
#include "framework/input/TouchesCache.h"

#include "engine/input/Input.h"
#include "engine/core/RunState.h"

namespace framework {

TouchesCache::Cache& TouchesCache::State() { return engine::RunState<Cache>(); }

void TouchesCache::OnInstanceAssigned() {
  engine::Object::DontDestroyOnLoad(this);
  // Room for 12 touches up front spares the usual refill an allocation; more still fit, as the
  // vector grows.
  State().m_touches.reserve(12);
}

bool TouchesCache::GetTouchByFingerId(int fingerId, engine::Touch& touch) {
  // Reset first, so every path that returns false leaves a default touch and not the caller's old
  // values.
  touch = engine::Touch{};
  if (fingerId < 0) return false;
  Cache& cache = State();
  if (cache.m_requireUpdate) {
    // assign keeps the storage: the capacity only ever grows.
    const auto& current = engine::Input::Touches();
    cache.m_touches.assign(current.begin(), current.end());
    cache.m_requireUpdate = false;
  }
  for (const engine::Touch& t : cache.m_touches) {
    if (t.fingerId == fingerId) {
      touch = t;
      return true;
    }
  }
  return false;
}

void TouchesCache::LateUpdate() { State().m_requireUpdate = true; }

}  // namespace framework
