#pragma once
// SafeEvent<Args...>: the framework's multicast event. Subscribers are engine::Action
// values, called in subscription order; an action equal to one already subscribed
// (same object and member function, see engine::Action) is not added again.
//
// A subscriber that throws is logged (prefix "SafeEvent") and unsubscribed, and the
// others still run. A subscriber whose bound object was destroyed is dropped.
// Subscribers may subscribe and unsubscribe while the event runs: an unsubscribed one
// is never called afterwards, also when it comes later in the same pass; one added
// during the pass runs in that pass, unless the subscriber running was the last one.
//
// Until its first subscription an event holds no list ("empty"); it then tests true
// while it has subscribers. Main thread only.

#include <exception>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "framework/utils/Utils.h"

namespace framework {

template <typename... Args>
class SafeEvent {
 public:
  using Handler = engine::Action<Args...>;

  SafeEvent() = default;
  SafeEvent(Handler call) { *this += std::move(call); }
  SafeEvent(SafeEvent&&) noexcept = default;
  SafeEvent& operator=(SafeEvent&&) noexcept = default;
  SafeEvent(const SafeEvent&) = delete;
  SafeEvent& operator=(const SafeEvent&) = delete;

  // Appends the action unless it is empty or already subscribed.
  SafeEvent& operator+=(Handler call);
  // Removes the first subscription equal to the action, if any.
  SafeEvent& operator-=(const Handler& call);

  explicit operator bool() const { return Count() > 0; }
  int Count() const;

  void Invoke(Args... args);
  // Calls the subscribers of the moment, then drops them all; subscriptions made during
  // the calls stay for the next raise.
  void InvokeAndClear(Args... args);
  void Clear();

  std::list<Handler> CopyToList() const;
  std::vector<Handler> GetInvocationList() const;

  // Retired: subscribe with += and -=.
  void Add(Handler) = delete;
  void Remove(Handler) = delete;

 private:
  struct Entry {
    Handler call;
    bool removed = false;
  };
  struct List {
    std::vector<Entry> entries;
    int walking = 0;  // passes running over this list; removal only marks meanwhile
  };

  static bool Listed(const Entry& e) { return !e.removed && e.call.Alive(); }
  static void Call(const Handler& call, std::exception_ptr& error, Args... args) {
    try {
      call(args...);
    } catch (...) {
      error = std::current_exception();
    }
  }
  static void Sweep(List& list) {
    std::erase_if(list.entries, [](const Entry& e) { return !Listed(e); });
  }

  std::shared_ptr<List> list_;
};

template <typename... Args>
SafeEvent<Args...>& SafeEvent<Args...>::operator+=(Handler call) {
  if (call == Handler{}) return *this;
  if (!list_) list_ = std::make_shared<List>();
  for (const Entry& e : list_->entries) {
    if (!e.removed && e.call == call) return *this;
  }
  list_->entries.push_back({std::move(call)});
  return *this;
}

template <typename... Args>
SafeEvent<Args...>& SafeEvent<Args...>::operator-=(const Handler& call) {
  if (!list_) return *this;
  auto& entries = list_->entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->removed || !(it->call == call)) continue;
    if (list_->walking > 0) {
      it->removed = true;
    } else {
      entries.erase(it);
    }
    break;
  }
  return *this;
}

template <typename... Args>
int SafeEvent<Args...>::Count() const {
  if (!list_) return 0;
  int n = 0;
  for (const Entry& e : list_->entries) n += Listed(e);
  return n;
}

template <typename... Args>
void SafeEvent<Args...>::Invoke(Args... args) {
  if (!list_) return;
  std::shared_ptr<List> list = list_;  // InvokeAndClear may swap the list meanwhile
  ++list->walking;
  for (std::size_t i = 0; i < list->entries.size(); ++i) {
    bool last = i + 1 == list->entries.size();  // noted before the call
    if (Listed(list->entries[i])) {
      Handler call = list->entries[i].call;  // a copy: the list may grow during the call
      std::exception_ptr error;
      Call(call, error, args...);
      if (error) {
        if (i < list->entries.size()) list->entries[i].removed = true;
        Utils::LogException(error, "SafeEvent");
      }
    }
    if (last) break;
  }
  if (--list->walking == 0) Sweep(*list);
}

template <typename... Args>
void SafeEvent<Args...>::InvokeAndClear(Args... args) {
  if (!list_ || list_->entries.empty()) return;
  std::shared_ptr<List> old = std::exchange(list_, std::make_shared<List>());
  ++old->walking;
  for (std::size_t i = 0; i < old->entries.size(); ++i) {
    if (!Listed(old->entries[i])) continue;
    Handler call = old->entries[i].call;
    std::exception_ptr error;
    Call(call, error, args...);
    if (error) Utils::LogException(error, "SafeEvent");
  }
  --old->walking;
  old->entries.clear();
}

template <typename... Args>
void SafeEvent<Args...>::Clear() {
  if (!list_) return;
  if (list_->walking > 0) {
    for (Entry& e : list_->entries) e.removed = true;
  } else {
    list_->entries.clear();
  }
}

template <typename... Args>
std::list<typename SafeEvent<Args...>::Handler> SafeEvent<Args...>::CopyToList() const {
  std::list<Handler> out;
  if (list_) {
    for (const Entry& e : list_->entries) {
      if (Listed(e)) out.push_back(e.call);
    }
  }
  return out;
}

template <typename... Args>
std::vector<typename SafeEvent<Args...>::Handler> SafeEvent<Args...>::GetInvocationList() const {
  std::vector<Handler> out;
  if (list_) {
    for (const Entry& e : list_->entries) {
      if (Listed(e)) out.push_back(e.call);
    }
  }
  return out;
}

}  // namespace framework
