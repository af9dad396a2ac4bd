#pragma once
// Event<Args...>: the engine's multicast event. Subscribers are Actions; adding
// an equal action twice keeps both (like the engine's delegates), Remove takes
// the last equal one. Invoke calls a snapshot, skips subscribers whose object is
// destroyed (and drops them), and logs an exception of one subscriber before
// going on with the next.

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Debug.h"

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = Action<Args...>;

  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void Remove(const Handler& handler) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }
  Event& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
  Event& operator-=(const Handler& handler) { Remove(handler); return *this; }

  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

  void Invoke(Args... args) {
    std::erase_if(handlers_, [](const Handler& h) { return !h.Alive(); });
    auto snapshot = handlers_;
    for (auto& h : snapshot) {
      try {
        h(args...);
      } catch (...) {
        Debug::LogException(std::current_exception());
      }
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
