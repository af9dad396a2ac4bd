#pragma once
// EventBus: the quests' typed publish-and-subscribe channel. Publishers raise a small
// event record; the listeners registered for exactly that record type hear it at once,
// on the publisher's call, in the order they were added.
//
//   bus.AddListener<BonusEvent>(engine::Action<const BonusEvent&>::Bind(this, &Tracker::OnBonus));
//   bus.Invoke(BonusEvent(BonusType::MaxPower));
//
// The same listener may be added twice (it is then called twice); RemoveListener
// takes the first equal one (same object and method). A listener may remove itself
// while it is called; the others are neither skipped nor called twice, and listeners
// added during a publication wait for the next one. A listener that throws is logged
// and the publication goes on with the next. Listeners bound to an engine object are
// skipped once that object is destroyed. Publishing allocates nothing. Main thread only.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"

namespace quests {

class EventBus {
 public:
  template <typename T>
  using Listener = engine::Action<const T&>;

  template <typename T>
  void AddListener(Listener<T> listener) {
    ListOf<T>(true)->entries.push_back(std::make_shared<const Listener<T>>(std::move(listener)));
  }

  template <typename T>
  void RemoveListener(const Listener<T>& listener) {
    auto* list = ListOf<T>(false);
    if (!list) return;
    for (auto it = list->entries.begin(); it != list->entries.end(); ++it) {
      if (**it == listener) {
        list->entries.erase(it);
        return;
      }
    }
  }

  template <typename T>
  void Invoke(const T& event) {
    auto* list = ListOf<T>(false);
    if (!list) return;
    std::size_t count = list->entries.size();
    std::size_t position = 0;
    while (position < count) {
      // Holding the entry keeps it alive while it runs, even when it removes itself.
      std::shared_ptr<const Listener<T>> entry = list->entries[position];
      try {
        (*entry)(event);
      } catch (...) {
        LogListenerFailure(typeid(T));
      }
      if (position + 1 >= count) return;
      if (list->entries.size() < count) {
        --count;
      } else {
        ++position;
      }
    }
  }

  // Listeners of the type (a test hook).
  template <typename T>
  std::size_t ListenerCount() const {
    auto it = _listeners.find(std::type_index(typeid(T)));
    return it == _listeners.end() ? 0 : static_cast<const List<T>&>(*it->second).entries.size();
  }

 private:
  struct ListBase {
    virtual ~ListBase() = default;
  };
  template <typename T>
  struct List : ListBase {
    std::vector<std::shared_ptr<const Listener<T>>> entries;
  };

  template <typename T>
  List<T>* ListOf(bool create) {
    auto key = std::type_index(typeid(T));
    auto it = _listeners.find(key);
    if (it == _listeners.end()) {
      if (!create) return nullptr;
      it = _listeners.emplace(key, std::make_unique<List<T>>()).first;
    }
    return static_cast<List<T>*>(it->second.get());
  }

  static void LogListenerFailure(const std::type_info& eventType);

  std::unordered_map<std::type_index, std::unique_ptr<ListBase>> _listeners;
};

}  // namespace quests
