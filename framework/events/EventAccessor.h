#pragma once
// EventAccessor<Args...>: the subscribe and unsubscribe side of a static event, for
// services whose events do more than add and remove (make their agent, enable or
// disable it). Only the owner raises the event.
//
//   static EventAccessor<bool> OnPause() { return {&AddPauseHandler, &RemovePauseHandler}; }
//   PauseManager::OnPause() += engine::Action<bool>::Bind(this, &Panel::OnPaused);

#include "engine/core/Action.h"

namespace framework {

template <typename... Args>
class EventAccessor {
 public:
  using Handler = engine::Action<Args...>;

  EventAccessor(void (*add)(Handler), void (*remove)(const Handler&)) : add_(add), remove_(remove) {}

  const EventAccessor& operator+=(Handler handler) const {
    add_(std::move(handler));
    return *this;
  }
  const EventAccessor& operator-=(const Handler& handler) const {
    remove_(handler);
    return *this;
  }

 private:
  void (*add_)(Handler);
  void (*remove_)(const Handler&);
};

}  // namespace framework
