#pragma once
// ObservableData<T>: one value with a change event; writing an equal value raises nothing.

#include "framework/observable/IObservable.h"

namespace framework {

template <typename T>
class ObservableData : public IObservable<T> {
 public:
  explicit ObservableData(T initialValue = T{}) : _data(std::move(initialValue)) {}

  const T& Data() const { return _data; }
  void SetData(T value) {
    if (value == _data) return;
    _data = std::move(value);
    onChanged_.Invoke(_data);
  }

  engine::Event<const T&>& OnChanged() override { return onChanged_; }

 private:
  T _data;
  engine::Event<const T&> onChanged_;
};

}  // namespace framework
