#pragma once
// IObservable<T>: a value that announces its changes through OnChanged. Subscribers
// run in subscription order on the main thread (engine::Event: one that throws is
// logged and the others still run).

#include "engine/core/Event.h"

namespace framework {

template <typename T>
class IObservable {
 public:
  virtual ~IObservable() = default;
  virtual engine::Event<const T&>& OnChanged() = 0;
};

}  // namespace framework
