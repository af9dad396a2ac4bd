#pragma once
// IObservableList<T>: a list of T that announces every change made through it with
// the list itself.

#include <vector>

#include "framework/observable/IObservable.h"

namespace framework {

template <typename T>
class IObservableList : public IObservable<std::vector<T>> {
 public:
  virtual int Count() const = 0;
  virtual bool IsReadOnly() const = 0;
  // Indexes outside the list throw std::out_of_range.
  virtual const T& operator[](int index) const = 0;
  virtual void Set(int index, T item) = 0;
  virtual void Add(T item) = 0;
  virtual void Clear() = 0;
  virtual void Insert(int index, T item) = 0;
  virtual void RemoveAt(int index) = 0;
  virtual bool Remove(const T& item) = 0;
  virtual bool Contains(const T& item) const = 0;
  virtual void CopyTo(std::vector<T>& array, int arrayIndex) const = 0;
  virtual int IndexOf(const T& item) const = 0;
  // Announces a change made to an element in place.
  virtual void InvokeNotify() = 0;
};

}  // namespace framework
